#pragma once
// InputSystem: the single entry point for the player's finger. It sits on a screen-covering UI
// element, turns the pointer events it receives into a touch, a release and a normalised drag,
// and offers the per-frame drag as a fraction of the screen that the steering polls.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEvents.h"
#include "game/core/MonoSingleton.h"

class InputSystem final : public MonoSingleton<InputSystem>,
                          public engine::PointerDownHandler,
                          public engine::PointerUpHandler,
                          public engine::DragHandler {
 public:
  /// Whether more than one simultaneous touch is reported; applied at start-up.
  bool isMultitouchEnabled = true;
  glm::vec3 previousMousePosition{0.0f};
  glm::vec3 currentMousePosition{0.0f};
  glm::vec3 deltaMousePosition{0.0f};

  engine::Event<> OnTouch;
  engine::Event<> OnRelease;
  /// Movement while pressed, as a fraction of the screen's width and height.
  engine::Event<glm::vec2> OnDragAction;

  /// The scene's main camera, looked up again when it is missing or destroyed.
  engine::Camera* MainCamera();
  bool IsCameraIncluded() { return MainCamera() != nullptr; }

  /// True when a press at the screen point would land on the play area, not on a panel or a
  /// fader over it.
  static bool PlayAreaAt(glm::vec2 point);

  /// This frame's drag of the primary button as fractions of the screen; call once per update.
  glm::vec2 GetNormalizedDragInput();

  void Awake() override;
  void Start() override;
  void Fields(engine::FieldVisitor& f) override { f("isMultitouchEnabled", isMultitouchEnabled); }

  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;
  void OnDrag(const engine::PointerEventData& data) override;

 private:
  engine::Ref<engine::Camera> mainCamera;
};
