#pragma once
// Jumper: a jump pad; the unit that touches it jumps.

#include "game/track/Interactable.h"

class Jumper final : public Interactable {
 protected:
  void Interact(Unit& unit, const glm::vec3& position) override;
};
