#include "engine/input/ScriptedInput.h"

namespace engine {

std::vector<InputEvent>& ScriptedInput::FrameAt(std::size_t offset) {
  while (frames_.size() <= offset) {
    if (spare_.empty()) {
      frames_.emplace_back();
    } else {
      frames_.push_back(std::move(spare_.back()));
      spare_.pop_back();
    }
  }
  return frames_[offset];
}

ScriptedInput& ScriptedInput::Add(InputEvent event) {
  if (event.isPointer()) lastPositions_[event.pointerId] = event.position;
  FrameAt(writeFrame_).push_back(std::move(event));
  return *this;
}

ScriptedInput& ScriptedInput::Press(glm::vec2 position, int pointerId) {
  return Add(InputEvent::PointerDown(position, pointerId));
}

ScriptedInput& ScriptedInput::MoveTo(glm::vec2 position, int pointerId) {
  return Add(InputEvent::PointerMove(position, pointerId));
}

ScriptedInput& ScriptedInput::Release(int pointerId) {
  const auto it = lastPositions_.find(pointerId);
  return Add(InputEvent::PointerUp(it == lastPositions_.end() ? glm::vec2(0.0f) : it->second, pointerId));
}

ScriptedInput& ScriptedInput::Type(std::string utf8) { return Add(InputEvent::Text(std::move(utf8))); }

ScriptedInput& ScriptedInput::PressKey(Key key) {
  Add(InputEvent::KeyDown(key));
  FrameAt(writeFrame_ + 1).push_back(InputEvent::KeyUp(key));
  return *this;
}

ScriptedInput& ScriptedInput::KeyDown(Key key) { return Add(InputEvent::KeyDown(key)); }
ScriptedInput& ScriptedInput::KeyUp(Key key) { return Add(InputEvent::KeyUp(key)); }
ScriptedInput& ScriptedInput::ResizeScreen(glm::vec2 size) { return Add(InputEvent::ScreenSize(size)); }
ScriptedInput& ScriptedInput::PlugGamepad(int gamepadId) { return Add(InputEvent::GamepadAdded(gamepadId)); }
ScriptedInput& ScriptedInput::MoveGamepadAxis(GamepadAxis axis, float value, int gamepadId) {
  return Add(InputEvent::GamepadAxisMoved(gamepadId, axis, value));
}
ScriptedInput& ScriptedInput::UnplugGamepad(int gamepadId) { return Add(InputEvent::GamepadRemoved(gamepadId)); }

ScriptedInput& ScriptedInput::NextFrame() {
  ++writeFrame_;
  FrameAt(writeFrame_);
  return *this;
}

void ScriptedInput::Poll(std::vector<InputEvent>& out, const InputService&) {
  if (frames_.empty()) return;
  std::vector<InputEvent>& delivered = frames_.front();
  for (InputEvent& event : delivered) out.push_back(std::move(event));
  delivered.clear();
  spare_.push_back(std::move(delivered));
  frames_.erase(frames_.begin());
  if (writeFrame_ > 0) --writeFrame_;
}

}  // namespace engine
