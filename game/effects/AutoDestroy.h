#pragma once
// AutoDestroy: removes its object a fixed time of game time after each enabling (the earliest
// scheduled removal wins). Disabling the object does not call a removal off. An object that an
// owner keeps for reuse (IReturnsToPool) goes back to it instead.

#include "engine/core/Component.h"

class AutoDestroy : public engine::Component {
 public:
  float delayInSeconds = 1.0f;

  void OnEnable() override;
  void Fields(engine::FieldVisitor& f) override { f("delayInSeconds", delayInSeconds); }
};
