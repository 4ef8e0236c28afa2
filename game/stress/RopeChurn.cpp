#include "game/stress/RopeChurn.h"

#include "game/units/Unit.h"

bool RopeChurn::ChurnsAt(long long frame) const { return period > 0 && (frame + offset) % period == 0; }

void RopeChurn::Awake() {
  if (!unit) unit = GetComponent<Unit>();
}

void RopeChurn::Update() {
  // The last rope is never taken: losing it would end the unit, not churn it.
  if (ChurnsAt(frame_++) && unit && !unit->Dead() && unit->Level() > 1) {
    unit->TakeDamage(1, throwRopes);
    unit->AddRope(-1);
  }
}

void RopeChurn::Fields(engine::FieldVisitor& f) {
  f("unit", unit);
  f("period", period);
  f("offset", offset);
  f("throwRopes", throwRopes);
}
