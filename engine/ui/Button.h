#pragma once
// Button: raises onClick when the player clicks it. An inactive, disabled or non-interactable
// button (its own switch or a canvas group's) never raises it, but still takes the click, so
// nothing behind it gets it either.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
 public:
  Event<> onClick;

  void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace engine
