#pragma once
// Input: the current world's input state, for code that has no InputService at hand. Without an
// InputService in the world every query reads as idle (nothing pressed) and the first query logs
// an error saying how to add one. The screen size is engine::Screen's (engine/platform/Screen.h).

#include <glm/vec2.hpp>

#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"

namespace engine {

class InputService;

class Input {
 public:
  /// The current world's service, or null (logged once).
  static InputService* service();

  static bool GetButtonDown(int button);
  static bool GetButton(int button);
  static bool GetButtonUp(int button);
  /// Pixels, origin at the bottom left, y up.
  static glm::vec2 pointerPosition();
  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);
  static bool GetKeyUp(Key key);
  /// The axis of the gamepad pushed furthest, 0 without one (see InputService).
  static float GetGamepadAxis(GamepadAxis axis);
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);
};

}  // namespace engine
