#pragma once
// RopeChurn: a unit loses one rope and gains one back in the same frame, once every `period`
// frames, so its rings keep rebuilding while its level stays put. Units given different offsets
// churn in different frames.

#include "engine/core/Ref.h"
#include "game/core/ImprovedBehaviour.h"

class Unit;

class RopeChurn final : public ImprovedBehaviour {
 public:
  engine::Ref<Unit> unit;  ///< the unit on the same object when left empty
  int period = 60;         ///< frames between churns; 0 or less: never
  int offset = 0;          ///< churns in frames f (from the first) where (f + offset) % period == 0
  bool throwRopes = true;  ///< the lost rope flies off as a thrown copy, as in play

  /// Whether frame f (0: the first this component runs) is a churn frame.
  bool ChurnsAt(long long frame) const;
  /// Whether the frame just run churned this unit's ropes.
  bool ChurnedLastFrame() const { return frame_ > 0 && ChurnsAt(frame_ - 1); }

  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& f) override;

 private:
  long long frame_ = 0;
};
