#pragma once
// Input and Screen: the current world's input state, for code that has no InputService at hand.
// Without an InputService in the world every query reads as idle (nothing pressed, the default
// screen size) and the first query logs an error saying how to add one.

#include <glm/vec2.hpp>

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
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);
};

class Screen {
 public:
  /// Pixels.
  static glm::vec2 size();
  static float width() { return size().x; }
  static float height() { return size().y; }
};

}  // namespace engine
