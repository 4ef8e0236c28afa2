/*
 * Queues scripted events in a ring of frames and hands them out one frame per poll. The script
 * calls build events and pass them to Add, which writes into the frame at writeFrame_, an offset
 * counted from the oldest queued frame. Poll empties that oldest frame and lowers the offset, so a
 * script written ahead keeps its place while it plays.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace engine {

std::vector<InputEvent>& ScriptedInput::FrameAt(std::size_t offset) {
  while (queued_ <= offset) {
    // With slots C A B and head_ at 1, the rotation gives A B C and the new slot follows C.
    if (queued_ == frames_.size()) {
      // Full: unroll the ring so the free slot goes at the end.
      std::rotate(frames_.begin(), frames_.begin() + static_cast<std::ptrdiff_t>(head_), frames_.end());
      head_ = 0;
      frames_.emplace_back();
    }
    ++queued_;
  }
  return frames_[(head_ + offset) % frames_.size()];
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

// A pointer that was never placed is released at the origin.
ScriptedInput& ScriptedInput::Release(int pointerId) {
  const auto it = lastPositions_.find(pointerId);
  return Add(InputEvent::PointerUp(it == lastPositions_.end() ? glm::vec2(0.0f) : it->second, pointerId));
}

ScriptedInput& ScriptedInput::Type(std::string utf8) { return Add(InputEvent::Text(std::move(utf8))); }

ScriptedInput& ScriptedInput::PressKey(Key key) {
  Add(InputEvent::KeyDown(key));
  // The release goes one frame ahead without moving writeFrame_, so calls chained after this one
  // still join the frame of the press.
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
  // Queues the frame even if nothing is added to it, so an empty frame in a script takes up one
  // poll.
  FrameAt(writeFrame_);
  return *this;
}

void ScriptedInput::Poll(std::vector<InputEvent>& out, const InputService&) {
  if (queued_ == 0) return;
  std::vector<InputEvent>& frame = frames_[head_];
  for (InputEvent& event : frame) out.push_back(std::move(event));
  frame.clear();
  head_ = (head_ + 1) % frames_.size();
  --queued_;
  if (writeFrame_ > 0) --writeFrame_;
}

}  // namespace engine
