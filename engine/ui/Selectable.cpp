/*
 * Keeps a control's tint in step with its state: the pointer handlers record the press, and
 * ApplyTint works the colour out afresh from the current state, so it can be called repeatedly and
 * from several places.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  ApplyTint();
}

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(gameObject());
}

void Selectable::OnPointerDown(const PointerEventData&) {
  pressed_ = IsInteractable();
  ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

void Selectable::Awake() {
  RequireRectTransform(gameObject());
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
  // Forgets the press, so the control does not come back looking pressed when enabled again.
  pressed_ = false;
  ApplyTint();
}

void Selectable::ApplyTint() {
  Graphic* graphic = targetGraphic.get();
  if (!graphic) return;
  // Disabled outranks pressed, so a control locked during a press shows disabledColor.
  const glm::vec4 tint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
  if (graphic->tint() != tint) graphic->SetTint(tint);
}

void Selectable::Fields(FieldVisitor& f) {
  f("interactable", interactable_);
  f("targetGraphic", targetGraphic);
  f("normalColor", normalColor);
  f("pressedColor", pressedColor);
  f("disabledColor", disabledColor);
}

}  // namespace engine
