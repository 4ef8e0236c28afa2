/*
 * Spends the pad and starts its despawn before making the unit jump.
 */
#include "game/track/Jumper.h"

#include "game/units/Unit.h"

void Jumper::Interact(Unit& unit, const glm::vec3& /*position*/) {
  interactable_ = false;
  Despawn();
  unit.Jump();
}
