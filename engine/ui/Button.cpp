/*
 * Forwards a click to onClick while the button is interactable and drops it otherwise.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

void Button::Fields(FieldVisitor& f) {
  Selectable::Fields(f);
  f("onClick", onClick);
}

}  // namespace engine
