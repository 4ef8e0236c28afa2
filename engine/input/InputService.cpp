/*
 * Turns the events polled from the sources into state that can be queried for the rest of the
 * frame. Input clears what belongs to the previous frame, then polls each source and passes its
 * events one by one to Apply, which updates buttons, keys, text, pointer, gamepads and screen
 * size. Held buttons and keys, axes and the pointer position carry over between frames, while the
 * down and up flags last for one frame.
 */
#include "engine/input/InputService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"

namespace engine {

bool InputService::GetButtonDown(int button) const { return ValidButton(button) && down_[button]; }
bool InputService::GetButton(int button) const { return ValidButton(button) && held_[button]; }
bool InputService::GetButtonUp(int button) const { return ValidButton(button) && up_[button]; }

bool InputService::GetKeyDown(Key key) const { return keyDown_[KeyIndex(key)]; }
bool InputService::GetKey(Key key) const { return keyHeld_[KeyIndex(key)]; }
bool InputService::GetKeyUp(Key key) const { return keyUp_[KeyIndex(key)]; }

float InputService::GetGamepadAxis(GamepadAxis axis) const {
  const auto index = static_cast<std::size_t>(axis);
  if (index >= static_cast<std::size_t>(GamepadAxis::Count)) return 0.0f;
  // Pads are compared by distance from the centre but the sign is kept: 0.4 and -0.7 give -0.7. On
  // a tie the pad earlier in the list wins.
  float furthest = 0.0f;
  for (const GamepadState& pad : gamepads_) {
    if (std::abs(pad.axes[index]) > std::abs(furthest)) furthest = pad.axes[index];
  }
  // Triggers skip the dead zone: at 0.1 a stick reads 0 and a trigger reads 0.1.
  const bool stick = axis != GamepadAxis::TriggerLeft && axis != GamepadAxis::TriggerRight;
  return stick && std::abs(furthest) < kGamepadDeadZone ? 0.0f : furthest;
}

// The pointer returned is good only until gamepads_ next grows or shrinks.
InputService::GamepadState* InputService::FindGamepad(int id) {
  for (GamepadState& pad : gamepads_) {
    if (pad.id == id) return &pad;
  }
  return nullptr;
}

glm::vec2 InputService::screenSize() const {
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void InputService::SetScreenSize(glm::vec2 size) {
  // Written as a negated test so that NaN, which fails every comparison, is refused too.
  if (!(size.x > 0.0f && size.y > 0.0f)) {
    Log::Error("Screen size must be positive; keeping " + std::to_string(Screen::width()) + "x" +
               std::to_string(Screen::height()));
    return;
  }
  Screen::SetSizeInternal(static_cast<int>(size.x), static_cast<int>(size.y), Screen::fullScreen());
}

// The source is destroyed here, so the reference AddSource returned must not be used afterwards.
void InputService::RemoveSource(const InputSource& source) {
  std::erase_if(sources_, [&source](const std::unique_ptr<InputSource>& s) { return s.get() == &source; });
}

void InputService::Input() {
  down_.fill(false);
  up_.fill(false);
  keyDown_.fill(false);
  keyUp_.fill(false);
  typedText_.clear();
  frameEvents_.clear();

  for (auto& source : sources_) {
    polled_.clear();
    source->Poll(polled_, *this);
    for (const InputEvent& event : polled_) {
      if (listener_) listener_(event);
      Apply(event);
    }
  }
}

void InputService::Apply(const InputEvent& event) {
  // Returning here also skips the push at the end, which keeps dropped pointers out of
  // frameEvents_.
  if (event.isPointer() && event.pointerId != 0 && !multiTouchEnabled_) return;
  switch (event.type) {
    case InputEventType::PointerDown:
      if (event.pointerId == 0) {
        pointerPosition_ = event.position;
        if (ValidButton(event.button)) {
          // A press and release within one frame leave down_ and up_ both true and held_ false, so
          // a quick tap is still seen.
          down_[event.button] = true;
          held_[event.button] = true;
        }
      }
      break;
    case InputEventType::PointerMove:
      if (event.pointerId == 0) pointerPosition_ = event.position;
      break;
    case InputEventType::PointerUp:
      if (event.pointerId == 0) {
        pointerPosition_ = event.position;
        if (ValidButton(event.button)) {
          up_[event.button] = true;
          held_[event.button] = false;
        }
      }
      break;
    case InputEventType::KeyDown:
      if (!event.repeat && !keyHeld_[KeyIndex(event.key)]) keyDown_[KeyIndex(event.key)] = true;
      keyHeld_[KeyIndex(event.key)] = true;
      break;
    case InputEventType::KeyUp:
      keyUp_[KeyIndex(event.key)] = true;
      keyHeld_[KeyIndex(event.key)] = false;
      break;
    case InputEventType::Text: typedText_ += event.text; break;
    case InputEventType::ScreenSize: SetScreenSize(event.position); break;
    case InputEventType::GamepadAdded:
      // A second announcement of a known pad changes nothing, so its axes keep their values.
      if (!FindGamepad(event.gamepadId)) gamepads_.push_back({event.gamepadId, {}});
      break;
    case InputEventType::GamepadRemoved:
      std::erase_if(gamepads_, [&](const GamepadState& pad) { return pad.id == event.gamepadId; });
      break;
    case InputEventType::GamepadAxisMoved: {
      const auto index = static_cast<std::size_t>(event.axis);
      if (index >= static_cast<std::size_t>(GamepadAxis::Count)) break;
      GamepadState* pad = FindGamepad(event.gamepadId);
      // An axis event from an unannounced pad adds that pad, so its movement is not lost.
      if (!pad) pad = &gamepads_.emplace_back(GamepadState{event.gamepadId, {}});
      const bool trigger = event.axis == GamepadAxis::TriggerLeft || event.axis == GamepadAxis::TriggerRight;
      pad->axes[index] = std::clamp(event.value, trigger ? 0.0f : -1.0f, 1.0f);
      break;
    }
  }
  frameEvents_.push_back(event);
}

}  // namespace engine
