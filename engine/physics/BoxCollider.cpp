/*
 * Stores a box's edge lengths, reports each change through ShapeChanged, and hands physics a
 * fresh, unscaled shape description on request.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
  size_ = size;
  ShapeChanged();
}

void BoxCollider::Fields(FieldVisitor& f) {
  Collider::Fields(f);
  f("size", size_);
}

ColliderShape BoxCollider::shapeInternal() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = center();
  s.size = size_;
  return s;
}

}  // namespace engine
