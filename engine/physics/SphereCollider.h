#pragma once
// SphereCollider: a sphere of `radius` around `center`. The radius may change at run time; the
// largest axis of the object's scale scales it.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
 public:
  float radius() const { return radius_; }
  /// Takes effect for the next query or step; negative radii count as positive.
  void SetRadius(float radius);

  void Fields(FieldVisitor& f) override;
  ColliderShape shapeInternal() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
