#include "engine/input/InputService.h"

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"

namespace engine {

bool InputService::GetButtonDown(int button) const { return ValidButton(button) && down_[button]; }
bool InputService::GetButton(int button) const { return ValidButton(button) && held_[button]; }
bool InputService::GetButtonUp(int button) const { return ValidButton(button) && up_[button]; }

bool InputService::GetKeyDown(Key key) const { return keyDown_[KeyIndex(key)]; }
bool InputService::GetKey(Key key) const { return keyHeld_[KeyIndex(key)]; }
bool InputService::GetKeyUp(Key key) const { return keyUp_[KeyIndex(key)]; }

glm::vec2 InputService::screenSize() const {
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void InputService::SetScreenSize(glm::vec2 size) {
  if (!(size.x > 0.0f && size.y > 0.0f)) {
    Log::Error("Screen size must be positive; keeping " + std::to_string(Screen::width()) + "x" +
               std::to_string(Screen::height()));
    return;
  }
  Screen::SetSizeInternal(static_cast<int>(size.x), static_cast<int>(size.y), Screen::fullScreen());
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
    for (const InputEvent& event : polled_) Apply(event);
  }
}

void InputService::Apply(const InputEvent& event) {
  if (event.isPointer() && event.pointerId != 0 && !multiTouchEnabled_) return;
  switch (event.type) {
    case InputEventType::PointerDown:
      if (event.pointerId == 0) {
        pointerPosition_ = event.position;
        if (ValidButton(event.button)) {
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
  }
  frameEvents_.push_back(event);
}

}  // namespace engine
