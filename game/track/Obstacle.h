#pragma once
// Obstacle: cuts `damage` ropes off every unit that touches it, once per unit.

#include <cstdint>
#include <unordered_set>

#include "engine/core/Ref.h"
#include "game/track/Interactable.h"

class Obstacle : public Interactable {
 public:
  int damage = 1;  ///< ropes taken from a unit at contact

  void Fields(engine::FieldVisitor& f) override {
    Interactable::Fields(f);
    f("damage", damage);
  }

 protected:
  void Interact(Unit& unit, const glm::vec3& position) override;

 private:
  /// Instance ids of the units already hit: a unit is never hit twice by the same obstacle.
  std::unordered_set<std::int64_t> damagedUnits_;
};
