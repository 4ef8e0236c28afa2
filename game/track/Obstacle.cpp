/*
 * Records each unit's id on first contact, so its other rope points cost nothing even when the
 * obstacle stays.
 */
#include "game/track/Obstacle.h"

#include "game/units/Unit.h"

void Obstacle::Interact(Unit& unit, const glm::vec3& position) {
  if (!damagedUnits_.insert(unit.instanceId()).second) return;
  unit.TakeDamage(damage, position, true);
  interactable_ = false;
  Despawn();
}
