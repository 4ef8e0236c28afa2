#pragma once
// UIRoation: a UI element that spins steadily about its z axis while it is enabled. Disabled, it
// stops where it is; enabled again, it spins on from there.

#include "game/core/ImprovedBehaviour.h"

class UIRoation : public ImprovedBehaviour {
 public:
  /// Degrees per second about the local z axis.
  float rotationSpeed = 0.0f;

  void OnEnable() override;
  void OnDisable() override;

  void Fields(engine::FieldVisitor& f) override { f("rotationSpeed", rotationSpeed); }
};
