#pragma once
// Selectable: the base of the controls the player works (buttons, sliders, text fields). It
// knows whether it may be used now and tints its target graphic for the pressed and disabled
// looks.

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  /// Interactable itself and under every canvas group above it, and active and enabled.
  bool IsInteractable() const;
  /// Between a press on it and the release, while interactable.
  bool isPressed() const { return pressed_ && IsInteractable(); }

  /// Tinted by the state; defaults to the graphic on the same object.
  Ref<Graphic> targetGraphic;
  glm::vec4 normalColor{1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;

  void Awake() override;
  void OnEnable() override { ApplyTint(); }
  void OnDisable() override;
  /// Catches canvas groups that were locked or unlocked during the frame.
  void LateUpdate() override { ApplyTint(); }
  void Fields(FieldVisitor& f) override;

 protected:
  Selectable() = default;
  void ApplyTint();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine
