#pragma once
// RopeSimulationProcedural: every trail point chases the one ahead of it by itself (the first
// sits on the unit), with ground snapping and a side-to-side snaking whose amplitude grows toward
// the tail. The phases step from point to point and turn back at the ends of 0 … 1, so the swing
// runs down the trail as a wave.

#include "game/ropes/RopeSimulationBase.h"

class RopeSimulationProcedural : public RopeSimulationBase {
 public:
  float lerpValueHorizontal = 0.0f;  ///< x share closed per frame by every point but the first
  float lerpValueVertical = 0.0f;    ///< y share closed per frame by every point but the first
  float snakingMinOffset = 0.0f;     ///< amplitude next to the unit
  float snakingMaxOffset = 0.0f;     ///< amplitude approached toward the tail
  float snakingSpeed = 0.0f;
  float snakingStartOffset = 0.5f;  ///< phase of the tail point
  float snakingNextOffset = 0.1f;   ///< phase step from one point to the next

  /// Builds the trail, moves its container out of the unit's object and sets every point chasing.
  void Init(Unit& owner) override;

  void Fields(engine::FieldVisitor& f) override {
    RopeSimulationBase::Fields(f);
    f("lerpValueHorizontal", lerpValueHorizontal);
    f("lerpValueVertical", lerpValueVertical);
    f("snakingMinOffset", snakingMinOffset);
    f("snakingMaxOffset", snakingMaxOffset);
    f("snakingSpeed", snakingSpeed);
    f("snakingStartOffset", snakingStartOffset);
    f("snakingNextOffset", snakingNextOffset);
  }

 protected:
  bool AcceptsPointKind(const RopePoint& point) const override;
};
