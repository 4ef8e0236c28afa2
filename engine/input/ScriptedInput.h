#pragma once
// ScriptedInput: an input source driven by code, for tests and autoplay.
//
// Calls queue events into the current frame of the script; NextFrame() moves on, so a whole
// gesture can be written ahead:
//   script.Press({100, 200}).NextFrame().MoveTo({300, 200}).NextFrame().Release();
// Each poll (one per world frame) delivers the oldest queued frame. Once the script has been
// played, new calls go to the next poll again.

#include <map>
#include <string>
#include <vector>

#include "engine/input/InputSource.h"

namespace engine {

class ScriptedInput final : public InputSource {
 public:
  /// Pointer `pointerId` goes down at the position (button 0).
  ScriptedInput& Press(glm::vec2 position, int pointerId = 0);
  ScriptedInput& MoveTo(glm::vec2 position, int pointerId = 0);
  /// The pointer goes up where it was last put.
  ScriptedInput& Release(int pointerId = 0);
  /// Text as a keyboard would type it.
  ScriptedInput& Type(std::string utf8);
  /// The key goes down in this frame and up in the next.
  ScriptedInput& PressKey(Key key);
  ScriptedInput& KeyDown(Key key);
  ScriptedInput& KeyUp(Key key);
  ScriptedInput& ResizeScreen(glm::vec2 size);
  /// A gamepad is plugged in, moves an axis, is unplugged.
  ScriptedInput& PlugGamepad(int gamepadId = 0);
  ScriptedInput& MoveGamepadAxis(GamepadAxis axis, float value, int gamepadId = 0);
  ScriptedInput& UnplugGamepad(int gamepadId = 0);
  /// Later calls queue into the following frame.
  ScriptedInput& NextFrame();
  /// Queues any event.
  ScriptedInput& Add(InputEvent event);

  /// True when every queued frame has been delivered.
  bool finished() const { return queued_ == 0; }

  void Poll(std::vector<InputEvent>& out, const InputService& service) override;

 private:
  std::vector<InputEvent>& FrameAt(std::size_t offset);

  // A ring of frames, oldest at head_, whose lists keep their memory once delivered: a finger
  // scripted every frame takes none.
  std::vector<std::vector<InputEvent>> frames_;
  std::size_t head_ = 0;
  std::size_t queued_ = 0;
  std::size_t writeFrame_ = 0;  ///< offset from the next frame to be delivered
  std::map<int, glm::vec2> lastPositions_;
};

}  // namespace engine
