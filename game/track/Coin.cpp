/*
 * Adds one coin to the save when save data exists, and despawns either way.
 */
#include "game/track/Coin.h"

#include "game/core/SLS.h"

void Coin::Interact(Unit& /*unit*/, const glm::vec3& /*position*/) {
  if (SaveLoadData* data = SLS::Data()) data->Game.Coins.SetValue(data->Game.Coins.Value() + 1);
  interactable_ = false;
  Despawn();
}
