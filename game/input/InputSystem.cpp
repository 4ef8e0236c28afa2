/*
 * Serves the pointer by two separate routes: UI events raise OnTouch, OnRelease and OnDragAction,
 * while GetNormalizedDragInput polls the button and keeps its own last position. The events go out
 * only while a main camera exists; the polled drag has no such check.
 */
#include "game/input/InputSystem.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace {

glm::vec2 ScreenSize() {
  return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

}  // namespace

bool InputSystem::PlayAreaAt(glm::vec2 point) {
  const auto* events = engine::World::current().GetSystem<engine::EventSystem>();
  const InputSystem* area = Instance();
  if (!events || !area) return false;
  const engine::Graphic* hit = events->Raycast(point);
  // The hit may be a child graphic, so climbing its parents counts everything under this object as
  // play area; a hit outside that branch gives false.
  for (const engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    if (&t->gameObject() == &area->gameObject()) return true;
  }
  return false;
}

void InputSystem::Awake() {
  MonoSingleton::Awake();
  mainCamera = engine::Camera::main();
}

void InputSystem::Start() { engine::Input::SetMultiTouchEnabled(isMultitouchEnabled); }

engine::Camera* InputSystem::MainCamera() {
  if (!mainCamera) mainCamera = engine::Camera::main();
  return mainCamera.get();
}

void InputSystem::OnPointerDown(const engine::PointerEventData&) {
  if (IsCameraIncluded()) OnTouch.Invoke();
}

void InputSystem::OnPointerUp(const engine::PointerEventData&) {
  if (IsCameraIncluded()) OnRelease.Invoke();
}

void InputSystem::OnDrag(const engine::PointerEventData& data) {
  if (IsCameraIncluded()) OnDragAction.Invoke(data.delta / ScreenSize());
}

glm::vec2 InputSystem::GetNormalizedDragInput() {
  const glm::vec3 pointer(engine::Input::pointerPosition(), 0.0f);
  if (engine::Input::GetButtonDown(0)) {
    // The press frame only stores the start, so a drag begins without a jump. Later, a move from x
    // 200 to 250 on a 1000-pixel-wide screen returns 0.05 for x; a second call in that frame would
    // return 0.
    previousMousePosition = pointer;
  } else if (engine::Input::GetButton(0)) {
    currentMousePosition = pointer;
    deltaMousePosition = currentMousePosition - previousMousePosition;
    previousMousePosition = currentMousePosition;
  } else if (engine::Input::GetButtonUp(0)) {
    previousMousePosition = currentMousePosition = deltaMousePosition = glm::vec3(0.0f);
  }
  return glm::vec2(deltaMousePosition) / ScreenSize();
}
