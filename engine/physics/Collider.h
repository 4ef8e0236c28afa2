#pragma once
// Collider: the base of the shapes that take part in physics: BoxCollider, SphereCollider,
// CapsuleCollider.
//
// A collider without a Rigidbody on its own object is static geometry: it goes where its
// transform goes (moving it is allowed and cheap). With a Rigidbody on its own object, a solid
// (non-trigger) collider becomes part of that body. Colliders on child objects are never merged
// into a parent's body; they follow their own transforms. Colliders of one object, and colliders
// that share their nearest Rigidbody up the hierarchy (attachedRigidbody), neither collide with
// nor trigger each other.
//
// The object's lossy scale scales the shape; the object's layer is the collider's layer.
// Only enabled colliders on active objects take part; they join the world's PhysicsSystem when
// enabled and leave it when disabled or destroyed.
//
// A trigger collider makes no contact response; it reports OnTriggerEnter (see PhysicsSystem.h).

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class Rigidbody;

namespace physics_internal {
struct ColliderRecord;
}

/// The shape a collider describes, in its object's space before scale.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};  ///< box: full edge lengths
  float radius = 0.5f;   ///< sphere, capsule
  float height = 2.0f;   ///< capsule: end to end, caps included
  int direction = 1;     ///< capsule: axis 0 = x, 1 = y, 2 = z
};

class Collider : public Component {
 public:
  ~Collider() override;

  /// Triggers report overlaps and make no contact response.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  /// Centre of the shape in the object's local space.
  const glm::vec3& center() const { return center_; }
  void SetCenter(const glm::vec3& center);

  /// The nearest Rigidbody on this object or up its parents; null for static geometry.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& f) override;

  // Engine-only.
  virtual ColliderShape shapeInternal() const = 0;
  physics_internal::ColliderRecord* recordInternal = nullptr;

 protected:
  Collider() = default;
  /// Tells physics that the shape changed; subclasses call it from their setters.
  void ShapeChanged();

 private:
  bool isTrigger_ = false;
  glm::vec3 center_{0.0f};
};

}  // namespace engine
