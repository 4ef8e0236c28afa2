#pragma once
// Coin: a pickup worth one coin of the saved total.

#include "game/track/Interactable.h"

class Coin final : public Interactable {
 protected:
  void Interact(Unit& unit, const glm::vec3& position) override;
};
