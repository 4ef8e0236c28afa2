#pragma once
// BoxCollider: an oriented box, `size` edge lengths around `center`.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  /// Edge lengths in the object's space; negative lengths count as positive.
  const glm::vec3& size() const { return size_; }
  void SetSize(const glm::vec3& size);

  void Fields(FieldVisitor& f) override;
  ColliderShape shapeInternal() const override;

 private:
  glm::vec3 size_{1.0f};
};

}  // namespace engine
