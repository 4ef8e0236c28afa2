/*
 * Describes a sphere to the collider base class and reports radius changes to it.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
  // Setting the same radius again skips the shape update.
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

void SphereCollider::Fields(FieldVisitor& f) {
  Collider::Fields(f);
  f("radius", radius_);
}

ColliderShape SphereCollider::shapeInternal() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.center = center();
  s.radius = radius_;
  return s;
}

}  // namespace engine
