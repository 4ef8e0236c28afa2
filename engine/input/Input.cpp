/*
 * Forwards static input queries to the current world's InputService. The service is looked up
 * again on each call, so the answers follow a change of world, and a missing service gives a
 * neutral answer instead of a crash.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/input/InputService.h"

namespace engine {

InputService* Input::service() {
  InputService* found = World::hasCurrent() ? World::current().GetSystem<InputService>() : nullptr;
  // One flag for the whole process, not per world: a second world without the service logs nothing
  // more.
  static bool reported = false;
  if (!found && !reported) {
    reported = true;
    Log::Error("Input was read but the world has no InputService; add one with world.AddSystem<InputService>()");
  }
  return found;
}

bool Input::GetButtonDown(int button) {
  const InputService* s = service();
  return s && s->GetButtonDown(button);
}

bool Input::GetButton(int button) {
  const InputService* s = service();
  return s && s->GetButton(button);
}

bool Input::GetButtonUp(int button) {
  const InputService* s = service();
  return s && s->GetButtonUp(button);
}

glm::vec2 Input::pointerPosition() {
  const InputService* s = service();
  return s ? s->pointerPosition() : glm::vec2(0.0f);
}

bool Input::GetKeyDown(Key key) {
  const InputService* s = service();
  return s && s->GetKeyDown(key);
}

bool Input::GetKey(Key key) {
  const InputService* s = service();
  return s && s->GetKey(key);
}

bool Input::GetKeyUp(Key key) {
  const InputService* s = service();
  return s && s->GetKeyUp(key);
}

float Input::GetGamepadAxis(GamepadAxis axis) {
  const InputService* s = service();
  return s ? s->GetGamepadAxis(axis) : 0.0f;
}

bool Input::multiTouchEnabled() {
  const InputService* s = service();
  // Without a service multi-touch reads as enabled, unlike the other queries, which fall back to
  // false or zero.
  return s ? s->multiTouchEnabled() : true;
}

void Input::SetMultiTouchEnabled(bool enabled) {
  // Without a service the setting is dropped, not kept for a later one.
  if (InputService* s = service()) s->SetMultiTouchEnabled(enabled);
}

}  // namespace engine
