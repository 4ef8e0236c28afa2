#pragma once
// TrackSightings: what the built-in player sees on the track, as ground boxes with a value.
// Coins, rope pickups, jump pads, buttons and smaller enemies are worth touching; obstacles and
// bigger enemies are to be avoided. Drill walls and finish walls span the whole track and are
// left out: there is no steering around them.

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "game/autoplay/LaneChooser.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine
class Unit;

/// What each kind of thing is worth to the built-in player.
struct SightingValues {
  float coin = 1.0f;
  float rope = 4.0f;
  float jumpPad = 2.0f;
  float button = 40.0f;
  /// A smaller enemy: this plus its level.
  float smallerEnemy = 3.0f;
  float biggerEnemy = -60.0f;
  /// Per rope the obstacle cuts.
  float obstacle = -30.0f;
};

class TrackSightings {
 public:
  TrackSightings();
  /// Everything ahead of and around the player that the chooser should weigh; good until the
  /// next look. The lists keep their memory from one frame to the next.
  const std::vector<Sighting>& Look(engine::World& world, const Unit& player, const SightingValues& values = {});
  /// A new level: moving things are measured afresh.
  void Forget() { starts_.clear(); }

 private:
  /// Where the object was first seen (now, the first time it is asked about).
  glm::vec3 StartOf(std::int64_t instanceId, const glm::vec3& now);

  std::vector<Sighting> seen_;
  /// Where each moving thing was first seen: a moving obstacle slides between there and there
  /// plus its moveTo, an enemy weaves around the line it stood on. A level holds a few dozen.
  std::vector<std::pair<std::int64_t, glm::vec3>> starts_;
};
