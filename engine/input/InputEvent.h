#pragma once
// InputEvent: one thing that happened at an input device, as every input source reports it.
//
// Positions are screen pixels with the origin at the bottom left and y up. Pointer 0 is the
// mouse and the first finger; further fingers get 1, 2, ... for as long as they touch. Game
// controllers are told apart by a gamepad id that stays the same while one is plugged in.

#include <string>

#include <glm/vec2.hpp>

#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"

namespace engine {

enum class InputEventType {
  PointerDown,
  PointerMove,
  PointerUp,
  KeyDown,
  KeyUp,
  Text,
  ScreenSize,
  GamepadAdded,
  GamepadRemoved,
  GamepadAxisMoved
};

struct InputEvent {
  InputEventType type = InputEventType::PointerMove;
  int pointerId = 0;                      ///< pointer events
  int button = 0;                         ///< pointer events: 0 primary (and every touch), 1 right, 2 middle
  glm::vec2 position{0.0f};               ///< pointer events: pixels; ScreenSize: the new size in pixels
  Key key = Key::Unknown;                 ///< key events
  bool repeat = false;                    ///< KeyDown sent again while the key is held
  std::string text;                       ///< Text: UTF-8 typed by the user
  int gamepadId = 0;                      ///< gamepad events
  GamepadAxis axis = GamepadAxis::LeftX;  ///< GamepadAxisMoved
  float value = 0.0f;                     ///< GamepadAxisMoved: the axis' new position

  static InputEvent PointerDown(glm::vec2 position, int pointerId = 0, int button = 0);
  static InputEvent PointerMove(glm::vec2 position, int pointerId = 0);
  static InputEvent PointerUp(glm::vec2 position, int pointerId = 0, int button = 0);
  static InputEvent KeyDown(Key key, bool repeat = false);
  static InputEvent KeyUp(Key key);
  static InputEvent Text(std::string utf8);
  static InputEvent ScreenSize(glm::vec2 size);
  static InputEvent GamepadAdded(int gamepadId);
  static InputEvent GamepadRemoved(int gamepadId);
  static InputEvent GamepadAxisMoved(int gamepadId, GamepadAxis axis, float value);

  bool isPointer() const {
    return type == InputEventType::PointerDown || type == InputEventType::PointerMove ||
           type == InputEventType::PointerUp;
  }
};

}  // namespace engine
