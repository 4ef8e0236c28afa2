#pragma once
// SdlInput: the input source of a windowed run. It maps SDL's mouse, touch, keyboard, text and
// window-size and game-controller events onto ours: y is flipped to point up, touch coordinates (fractions of the
// window) become pixels, each finger gets the smallest free pointer id, and the mouse events SDL
// makes up from touches (and the reverse) are dropped so that one finger is not seen twice.
//
// Game controllers are opened when SDL reports them plugged in (also those plugged in before
// start) and closed when unplugged; their id is SDL's joystick instance id.
//
// Translate() needs no window, so the mapping is tested with hand-made SDL_Event values; in a
// windowed run the window's event stream feeds it (Window::onEvent).

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include <SDL.h>

#include "engine/input/InputSource.h"

namespace engine {

class SdlInput final : public InputSource {
 public:
  /// windowSize: the window's size in the units of SDL's mouse coordinates.
  explicit SdlInput(glm::vec2 windowSize);
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  /// Our event for an SDL event, or nothing for events that carry no input.
  std::optional<InputEvent> Translate(const SDL_Event& event);
  /// Translates and queues an event for the next poll.
  void Feed(const SDL_Event& event);

  void Poll(std::vector<InputEvent>& out, const InputService& service) override;

  static Key MapKey(SDL_Keycode key);
  /// Our axis for SDL's, or nothing for an axis SDL added later.
  static std::optional<GamepadAxis> MapAxis(Uint8 axis);

 private:
  int PointerForFinger(SDL_FingerID finger, bool pressing);
  glm::vec2 FromWindow(float x, float y) const { return {x, windowSize_.y - y}; }

  glm::vec2 windowSize_;
  std::vector<InputEvent> queue_;
  std::vector<std::optional<SDL_FingerID>> fingers_;  ///< index: pointer id
  bool textInputOn_ = false;
  bool gamepadsOn_ = false;
  std::map<SDL_JoystickID, SDL_GameController*> gamepads_;
};

}  // namespace engine
