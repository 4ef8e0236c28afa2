#pragma once
// DownButton: a floor button that drops its raised track section into place.

#include "engine/core/Ref.h"
#include "game/track/Interactable.h"
#include "game/track/UpperTrackPart.h"

class DownButton final : public Interactable {
 public:
  engine::Ref<UpperTrackPart> upperTrackPart;

  void Fields(engine::FieldVisitor& f) override {
    Interactable::Fields(f);
    f("upperTrackPart", upperTrackPart);
  }

 protected:
  void Interact(Unit& unit, const glm::vec3& position) override;
};
