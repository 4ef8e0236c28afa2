/*
 * Sets each trail point chasing the one ahead, working from the tail up to the unit. A counter
 * carried through the loop gives neighbouring points neighbouring phases, and its last value goes
 * to the first point.
 */
#include "game/ropes/RopeSimulationProcedural.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "game/ropes/DetachTrail.h"
#include "game/ropes/RopePointProcedural.h"
#include "game/units/Unit.h"

bool RopeSimulationProcedural::AcceptsPointKind(const RopePoint& point) const {
  return dynamic_cast<const RopePointProcedural*>(&point) != nullptr;
}

void RopeSimulationProcedural::Init(Unit& owner) {
  RopeSimulationBase::Init(owner);
  if (!initialised()) return;
  DetachTrail(*this);
  const int n = static_cast<int>(followPoints.size());
  const auto point = [this](int i) {
    return static_cast<RopePointProcedural*>(followPoints[static_cast<std::size_t>(i)].get());
  };
  int b = 0;
  int step = 1;
  for (int a = n - 1; a >= 1; --a) {
    // a / n stays below 1: with 20 points the tail gets 0.95 of the range.
    const float amplitude =
        snakingMinOffset +
        (snakingMaxOffset - snakingMinOffset) * std::clamp(static_cast<float>(a) / static_cast<float>(n), 0.0f, 1.0f);
    const float phase = snakingStartOffset + snakingNextOffset * static_cast<float>(b);
    RopePointProcedural* ahead = point(a - 1);
    if (RopePointProcedural* self = point(a); self && ahead) {
      self->InitProceduralPoint(ahead->transform(), lerpValueHorizontal, lerpValueVertical, amplitude, snakingSpeed,
                                phase);
    }
    // With start 0.5 and step 0.1 the phase climbs to 1.1 at b = 6, then falls to -0.1 at b = -6:
    // it turns one step past each limit.
    if (phase > 1.0f) {
      step = -1;
    } else if (phase < 0.0f) {
      step = 1;
    }
    b += step;
  }
  if (RopePointProcedural* first = n > 0 ? point(0) : nullptr) {
    first->InitProceduralPoint(owner.transform(), 1.0f, 1.0f, snakingMinOffset, snakingSpeed,
                               snakingStartOffset + snakingNextOffset * static_cast<float>(b));
  }
}
