#pragma once
// RopePointCollider: the trigger sphere of one trail point. Track objects and enemies that it
// touches find the unit owning the trail through `Unit`.

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/ImprovedBehaviour.h"
#include "game/units/Unit.h"

class RopePointCollider : public ImprovedBehaviour {
 public:
  /// Smallest sphere radius: a thin ring still has a body to touch.
  static constexpr float MinimumRadius = 0.4f;

  engine::Ref<engine::SphereCollider> sphereCollider;
  engine::Ref<::Unit> Unit;  ///< the owner, set when the trail is built

  void UpdatePosition(const glm::vec3& position);
  /// The sphere takes `radius`, but never less than MinimumRadius.
  void UpdateRadius(float radius);

  void Fields(engine::FieldVisitor& f) override { f("sphereCollider", sphereCollider); }
};
