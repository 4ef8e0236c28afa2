#pragma once
// PhysicsSystem: the physics of one world, on Bullet. Add it once with
// world.AddSystem<PhysicsSystem>(); colliders, bodies and joints find it by themselves.
//
// [SECTION] Where physics sits in the frame (see Component.h)
// The Physics stage (after input, before the pending Starts and Update) runs, in this order:
//   1. sync: every transform that moved since the last sync is copied into the simulation
//   2. one step with the frame's scaled delta time (Time::deltaTime); none when it is 0
//      (pending moves and forces then wait for the next step: nothing is lost)
//   3. dynamic and kinematic bodies that moved write their pose back into their transforms
//   4. trigger contacts are found and buffered
//   5. the buffered contacts are dispatched (OnTriggerEnter)
// Game code moves bodies in Update/LateUpdate; the next frame's step carries those moves out.
// Ray casts sync first (step 1), so they see transforms moved this frame.
//
// [SECTION] Trigger contacts
// When a collider begins to overlap a trigger collider (exact shapes, not bounding boxes), every
// enabled component of both objects receives OnTriggerEnter once, with the other collider. The
// pair reports again only after the two have separated. Two triggers report to each other too.
// Pairs whose layers the collision matrix ignores, colliders of one object, and colliders of one
// body (same attachedRigidbody) never report. A handler may destroy or deactivate either object; contacts
// of colliders that are gone or disabled by then are dropped.

#include <memory>
#include <optional>

#include "engine/core/World.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

namespace physics_internal {
class PhysicsScene;
}

class PhysicsSystem final : public WorldSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  /// The system of the current world; null, with an error logged once per world, when it has none.
  static PhysicsSystem* Current();
  /// The system of that world; null, with an error logged once per world, when it has none.
  static PhysicsSystem* Of(World& world);

  void Physics() override;

  /// See Physics::Raycast.
  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    int layerMask, QueryTriggerInteraction triggers);
  glm::vec3 gravity() const;
  void SetGravity(const glm::vec3& gravity);
  void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
  bool GetIgnoreLayerCollision(int layer1, int layer2) const;

  // Engine-only.
  physics_internal::PhysicsScene& sceneInternal() { return *scene_; }

 private:
  std::unique_ptr<physics_internal::PhysicsScene> scene_;
};

}  // namespace engine
