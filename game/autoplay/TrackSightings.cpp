/*
 * Turns the objects of the world into the boxes and values that the lane chooser weighs. Look
 * rebuilds the list on each call: it takes an object's footprint, widens or shifts it for motion
 * still to come, and attaches a value whose sign tells touch from avoid. The chooser treats boxes
 * as standing still, so movement has to be folded into them here. Start points persist between
 * calls in starts_ and must be dropped through Forget when a new run begins.
 */
#include "game/autoplay/TrackSightings.h"

#include <algorithm>
#include <cmath>

#include <glm/mat4x4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/track/Coin.h"
#include "game/track/DownButton.h"
#include "game/track/DrillWall.h"
#include "game/track/FinishWall.h"
#include "game/track/InteractableAddRope.h"
#include "game/track/Jumper.h"
#include "game/track/MovingObstacle.h"
#include "game/track/Obstacle.h"
#include "game/track/RotatingObject.h"
#include "game/units/Enemy.h"
#include "game/units/EnemyMovement.h"
#include "game/units/Movement.h"
#include "game/units/Unit.h"

namespace {

struct GroundBox {
  float xMin, xMax, zMin, zMax;
};

// The world box of the object's collider on the ground plane; a small box at its position when it
// has none. A collider spinning about the vertical sweeps a disc: the box then holds the disc.
GroundBox FootprintOf(const engine::GameObject& object) {
  const engine::Transform& t = object.transform();
  const engine::Collider* collider = object.GetComponent<engine::Collider>();
  if (!collider) {
    const glm::vec3 p = t.position();
    return {p.x - 0.5f, p.x + 0.5f, p.z - 0.5f, p.z + 0.5f};
  }
  const engine::ColliderShape shape = collider->shapeInternal();
  glm::vec3 half = shape.size * 0.5f;
  if (shape.kind == engine::ColliderShape::Kind::Sphere) half = glm::vec3(shape.radius);
  if (shape.kind == engine::ColliderShape::Kind::Capsule) {
    half = glm::vec3(shape.radius);
    // A capsule of height 2 and radius 0.5 gets a half size of 1 along its axis and 0.5 across;
    // one shorter than its own width counts as a sphere.
    half[std::clamp(shape.direction, 0, 2)] = std::max(shape.height * 0.5f, shape.radius);
  }
  half = glm::abs(half);
  const glm::mat4& m = t.localToWorldMatrix();
  const auto* spin = object.GetComponent<RotatingObject>();
  const bool spins = spin && spin->rotateTime != 0.0f && spin->rotateDirection == RotateDirection::y;
  const glm::vec3 pivot = t.position();
  float reach = 0.0f;
  // Starts inside out, so the first corner sets all four sides.
  GroundBox box{1e9f, -1e9f, 1e9f, -1e9f};
  for (int corner = 0; corner < 8; ++corner) {
    // The three low bits of corner choose the signs of x, y and z: corner 5, binary 101, is +x,
    // -y, +z. Transforming all eight keeps the box right for a rotated or scaled object.
    const glm::vec3 local = shape.center + glm::vec3((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                                                     (corner & 4) ? half.z : -half.z);
    const glm::vec3 world = glm::vec3(m * glm::vec4(local, 1.0f));
    box.xMin = std::min(box.xMin, world.x);
    box.xMax = std::max(box.xMax, world.x);
    box.zMin = std::min(box.zMin, world.z);
    box.zMax = std::max(box.zMax, world.z);
    // Measured from the object's position, about which it turns, not from the collider's centre;
    // an offset collider therefore sweeps a larger disc.
    reach = std::max(reach, std::hypot(world.x - pivot.x, world.z - pivot.z));
  }
  if (spins) return {pivot.x - reach, pivot.x + reach, pivot.z - reach, pivot.z + reach};
  return box;
}

// Without movement the speed is 0, and RunAhead then takes any running enemy as one that is never
// caught.
float PlayerSpeed(const Unit& player) { return player.movement ? player.movement->speed : 0.0f; }

// An enemy runs ahead of the unit, so the unit meets it further on, and is beside it for longer,
// than where it stands now: the box is stretched to where the two will meet.
void RunAhead(GroundBox& box, const engine::GameObject& enemy, float playerZ, float playerSpeed) {
  const auto* run = enemy.GetComponent<EnemyMovement>();
  if (!run || run->speed <= 0.0f) return;
  if (run->speed >= playerSpeed) {
    box.zMax += 1e4f;  // never caught up: it stays in its lane ahead
    return;
  }
  // At speed 9 the unit gains 3 on an enemy running at 6, so stretch is 9 / 3 = 3: a near edge 10
  // ahead is met 30 ahead, and a depth of 1 takes 3 units of track to pass. The test above keeps
  // the divisor over zero.
  const float stretch = playerSpeed / (playerSpeed - run->speed);
  const float near = std::max(box.zMin - playerZ, 0.0f);
  const float depth = box.zMax - box.zMin;
  box.zMin = playerZ + near * stretch;
  box.zMax = box.zMin + depth * stretch;
}

Sighting Seen(const GroundBox& box, float value) { return {box.xMin, box.xMax, box.zMin, box.zMax, value}; }

}  // namespace

TrackSightings::TrackSightings() {
  seen_.reserve(256);
  starts_.reserve(256);
}

// The first call for an id records the given position and later calls return that one, whatever
// they pass in.
glm::vec3 TrackSightings::StartOf(std::int64_t instanceId, const glm::vec3& now) {
  for (const auto& start : starts_) {
    if (start.first == instanceId) return start.second;
  }
  starts_.emplace_back(instanceId, now);
  return now;
}

const std::vector<Sighting>& TrackSightings::Look(engine::World& world, const Unit& player,
                                                  const SightingValues& values) {
  std::vector<Sighting>& seen = seen_;
  seen.clear();
  const float playerZ = player.transform().position().z;
  world.ForEachObject(
      [&](engine::GameObject& object) {
        const glm::vec3 position = object.transform().position();
        // Things slightly behind the unit's centre stay in, since the ring can still touch them.
        if (position.z < playerZ - 5.0f) return;  // behind the whole ring
        if (auto* enemy = object.GetComponent<Enemy>()) {
          // An enemy that cannot be consumed now is left out entirely, neither sought nor avoided.
          if (enemy->Dead() || enemy->consumed() || !enemy->canBeConsumed()) return;
          GroundBox box = FootprintOf(object);
          RunAhead(box, object, playerZ, PlayerSpeed(player));
          // Equal levels count as smaller. With the default values an enemy of level 4 is worth 3
          // + 4 = 7.
          if (enemy->Level() <= player.Level()) {
            seen.push_back(Seen(box, values.smallerEnemy + static_cast<float>(enemy->Level())));
            return;
          }
          // A bigger enemy is given a wide berth: all of its weave, around the line it started on.
          const float startX = StartOf(object.instanceId(), position).x;
          if (const auto* weave = object.GetComponent<EnemyMovement>()) {
            const float sway = std::abs(weave->leftRightMovement);
            // Moves the box back to the starting line, then widens it by the sway. Started at x 1,
            // now at 1.5 with sides 1 and 2, a sway of 2 gives -1.5 to 3.5.
            box.xMin += startX - position.x - sway;
            box.xMax += startX - position.x + sway;
          }
          seen.push_back(Seen(box, values.biggerEnemy));
          return;
        }
        auto* interactable = object.GetComponent<Interactable>();
        if (!interactable || !interactable->enabled() || !interactable->interactable()) return;
        if (dynamic_cast<DrillWall*>(interactable) || dynamic_cast<FinishWall*>(interactable)) return;
        if (auto* obstacle = dynamic_cast<Obstacle*>(interactable)) {
          GroundBox box = FootprintOf(object);
          if (auto* moving = dynamic_cast<MovingObstacle*>(obstacle); moving && moving->moveTransform) {
            // The box covers the whole slide, not just where the obstacle is now.
            const engine::Transform& part = *moving->moveTransform;
            const glm::vec3 now = part.position();
            const glm::vec3 start = StartOf(object.instanceId(), now);
            const engine::Transform* parent = part.parent();
            // The w of 0 makes moveTo a direction: the parent's rotation and scale apply to it,
            // its position does not.
            const glm::vec3 slide =
                parent ? glm::vec3(parent->localToWorldMatrix() * glm::vec4(moving->moveTo, 0.0f)) : moving->moveTo;
            const float fromX = start.x - now.x;
            const float toX = fromX + slide.x;
            // Both ends of the slide are taken relative to the present position. Start 0, now 1
            // and slide 3 give -1 and 2, so the box grows by 1 to the left and 2 to the right. The
            // 0 keeps the present place covered too.
            box.xMin += std::min({0.0f, fromX, toX});
            box.xMax += std::max({0.0f, fromX, toX});
          }
          // Damage counts as at least 1, so an obstacle that cuts nothing is still avoided: by
          // default damage 0 or 1 gives -30 and damage 2 gives -60.
          seen.push_back(Seen(box, values.obstacle * static_cast<float>(std::max(obstacle->damage, 1))));
        } else if (dynamic_cast<Coin*>(interactable)) {
          seen.push_back(Seen(FootprintOf(object), values.coin));
        } else if (dynamic_cast<InteractableAddRope*>(interactable)) {
          seen.push_back(Seen(FootprintOf(object), values.rope));
        } else if (dynamic_cast<DownButton*>(interactable)) {
          seen.push_back(Seen(FootprintOf(object), values.button));
        } else if (dynamic_cast<Jumper*>(interactable)) {
          seen.push_back(Seen(FootprintOf(object), values.jumpPad));
        }
      },
      false);
  return seen;
}
