#pragma once
// Button: raises onClick when the player clicks it. An inactive, disabled or non-interactable
// button (its own switch or a canvas group's) never raises it, but still takes the click, so
// nothing behind it gets it either. Content wires calls into onClick; code adds listeners to
// onClick.listeners. Content calls run first.

#include "engine/core/PersistentCall.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
 public:
  PersistentEvent onClick;

  void OnPointerClick(const PointerEventData& data) override;
  void Fields(FieldVisitor& f) override;
};

}  // namespace engine
