#pragma once
// CapsuleCollider: a cylinder with hemispherical caps along one local axis. `height` is end to
// end, caps included; a height below twice the radius makes it a sphere.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  /// 0 = x, 1 = y, 2 = z; other values are refused with an error.
  int direction() const { return direction_; }
  void SetDirection(int direction);

  void Fields(FieldVisitor& f) override;
  ColliderShape shapeInternal() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
