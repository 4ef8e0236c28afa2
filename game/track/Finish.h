#pragma once
// Finish: the finish line. The first time the player's own collider crosses it, the player is
// marked as finished (the run now ends as a win) and the camera turns to the finish view.

#include "engine/physics/LayerMask.h"
#include "game/core/ImprovedBehaviour.h"

class Finish final : public ImprovedBehaviour {
 public:
  engine::LayerMask playerLayer;

  bool playerFinished() const { return playerFinished_; }

  void OnTriggerEnter(engine::Collider& other) override;

  void Fields(engine::FieldVisitor& f) override { f("playerLayer", playerLayer); }

 private:
  bool playerFinished_ = false;
};
