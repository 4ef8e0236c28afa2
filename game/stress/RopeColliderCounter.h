#pragma once
// RopeColliderCounter: a trigger that counts the rope-point colliders entering it, the cheapest
// track object there is, so a field of them measures what the triggers themselves cost.

#include "game/core/ImprovedBehaviour.h"

class RopeColliderCounter final : public ImprovedBehaviour {
 public:
  int count() const { return count_; }

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  int count_ = 0;
};
