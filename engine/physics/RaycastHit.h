#pragma once
// RaycastHit: where a ray met a collider.

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction {
  Collide,  ///< trigger colliders are hit like solid ones
  Ignore,   ///< rays pass through triggers
};

struct RaycastHit {
  glm::vec3 point{0.0f};   ///< world space
  glm::vec3 normal{0.0f};  ///< unit length, facing the ray's origin
  float distance = 0.0f;   ///< from the ray's origin along its direction
  /// The collider hit; valid until the end of the frame (destruction is deferred to then).
  Collider* collider = nullptr;

  Rigidbody* rigidbody() const;  ///< the collider's attached body, or null
  Transform& transform() const;  ///< the collider's transform
};

}  // namespace engine
