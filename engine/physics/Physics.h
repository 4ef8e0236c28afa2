#pragma once
// Physics: the game-facing queries and settings of the current world's PhysicsSystem.
//
// Queries see every transform as it is now, moves made earlier in this frame included. A ray
// that starts inside a collider does not hit that collider.

#include <limits>
#include <optional>

#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Physics {
 public:
  /// Rays longer than this are cut to it (float precision).
  static constexpr float kMaxRayDistance = 100000.0f;

  /// The nearest hit along the ray within maxDistance against colliders on the layers of
  /// layerMask; nothing for a zero direction, a non-positive distance, or no PhysicsSystem.
  static std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance = std::numeric_limits<float>::infinity(),
                                           int layerMask = LayerMask::kEverything,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

  /// World units / s²; (0, -9.81, 0) by default.
  static glm::vec3 gravity();
  static void SetGravity(const glm::vec3& gravity);

  /// The collision matrix: whether colliders on the two layers touch (contacts and triggers).
  /// At start the content's matrix holds (layers.json, Layers::Collide); a pair set here overrides it
  /// for this world. Rays are filtered by their layer mask only.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

}  // namespace engine
