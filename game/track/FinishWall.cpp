/*
 * Passes the touch on to Obstacle, whose call to Despawn comes back to the override here.
 */
#include "game/track/FinishWall.h"

#include <string>

#include "game/units/Unit.h"

void FinishWall::Interact(Unit& unit, const glm::vec3& position) {
  unit.FinishWallBreak();
  // Set before the base call, which reads damage: a unit at level 7 is charged 7.
  if (lastWall) damage = unit.Level();
  Obstacle::Interact(unit, position);
}

void FinishWall::Despawn() {
  if (!lastWall) Obstacle::Despawn();
}

void FinishWall::SetText() {
  if (damageText) damageText->SetText(std::to_string(damage));
}
