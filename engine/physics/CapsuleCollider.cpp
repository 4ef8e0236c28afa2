/*
 * Stores a capsule's radius, height and axis and describes them to physics on request. Setters
 * store the value first and then call ShapeChanged, so whoever reads the shape in response sees
 * the new one.
 */
#include "engine/physics/CapsuleCollider.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

// A refused direction leaves the old axis in place and does not notify physics.
void CapsuleCollider::SetDirection(int direction) {
  if (direction < 0 || direction > 2) {
    Log::Error("CapsuleCollider direction must be 0 (x), 1 (y) or 2 (z), got " + std::to_string(direction), this);
    return;
  }
  direction_ = direction;
  ShapeChanged();
}

void CapsuleCollider::Fields(FieldVisitor& f) {
  Collider::Fields(f);
  f("radius", radius_);
  f("height", height_);
  f("direction", direction_);
}

ColliderShape CapsuleCollider::shapeInternal() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = center();
  s.radius = radius_;
  s.height = height_;
  s.direction = direction_;
  return s;
}

}  // namespace engine
