#pragma once
// Enemy: a unit with its own ropes that waits on the track. When the player's rope ring touches
// it, the levels are compared: a player at least as big overruns it and takes its ropes one by
// one until it dies; a smaller player is knocked aside and loses half its ropes.

#include "engine/physics/LayerMask.h"
#include "engine/tasks/Routine.h"
#include "game/units/Unit.h"

class Enemy final : public Unit {
 public:
  engine::LayerMask playerLayer;
  float consumeRopeDelay = 1.0f;  ///< seconds of game time between two handed-over ropes

  /// Overrun by killer: the label hides and the ropes start moving over to killer.
  virtual void ConsumeBy(Unit& killer);

  bool canBeConsumed() const { return canBeConsumed_; }
  bool consumed() const { return consumed_; }

  void OnTriggerEnter(engine::Collider& other) override;
  void Fields(engine::FieldVisitor& f) override;

 private:
  engine::Routine DisableConsume(float time);
  engine::Routine TransferRopes(engine::Ref<Unit> to, int count, float delay);

  bool canBeConsumed_ = true;
  bool consumed_ = false;
};
