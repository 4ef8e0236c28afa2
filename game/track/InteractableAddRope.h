#pragma once
// InteractableAddRope: a rope pickup. The unit gains a rope of its colour, and the pickup flies
// into the unit (riding along under it) while it shrinks away. One of its looks is picked at random
// and painted in the colour of the rope it gives.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ropes/RopeScript.h"
#include "game/track/Interactable.h"

class InteractableAddRope final : public Interactable {
 public:
  int materialId = -1;  ///< rope colour index; -1 for a random colour
  std::vector<engine::Ref<engine::GameObject>> ropeVariants;
  /// The rope whose colour list paints the looks (a template); may be empty.
  engine::Ref<RopeScript> ropeColours;

  void Start() override;

  void Fields(engine::FieldVisitor& f) override {
    Interactable::Fields(f);
    f("materialId", materialId);
    f("ropeVariants", ropeVariants);
    f("ropeColours", ropeColours);
  }

 protected:
  void Interact(Unit& unit, const glm::vec3& position) override;

 private:
  /// Settles a random colour now, so the pickup shows the rope it will give, and paints the looks.
  void PaintLooks();
};
