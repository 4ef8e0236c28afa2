/*
 * Builds input events through one factory per event type. A factory starts from a default event
 * and fills in the fields its type uses, so the rest keep their defaults from the struct. Some
 * start from a sibling that fills the same fields and then replace the type.
 */
#include "engine/input/InputEvent.h"

namespace engine {

InputEvent InputEvent::PointerDown(glm::vec2 position, int pointerId, int button) {
  InputEvent e;
  e.type = InputEventType::PointerDown;
  e.position = position;
  e.pointerId = pointerId;
  e.button = button;
  return e;
}

InputEvent InputEvent::PointerMove(glm::vec2 position, int pointerId) {
  InputEvent e;
  e.type = InputEventType::PointerMove;
  e.position = position;
  e.pointerId = pointerId;
  return e;
}

InputEvent InputEvent::PointerUp(glm::vec2 position, int pointerId, int button) {
  // A release carries the same fields as a press; the type has to be overwritten afterwards, or it
  // would count as a second press.
  InputEvent e = PointerDown(position, pointerId, button);
  e.type = InputEventType::PointerUp;
  return e;
}

InputEvent InputEvent::KeyDown(Key key, bool repeat) {
  InputEvent e;
  e.type = InputEventType::KeyDown;
  e.key = key;
  e.repeat = repeat;
  return e;
}

InputEvent InputEvent::KeyUp(Key key) {
  InputEvent e;
  e.type = InputEventType::KeyUp;
  e.key = key;
  return e;
}

InputEvent InputEvent::Text(std::string utf8) {
  InputEvent e;
  e.type = InputEventType::Text;
  e.text = std::move(utf8);
  return e;
}

InputEvent InputEvent::GamepadAdded(int gamepadId) {
  InputEvent e;
  e.type = InputEventType::GamepadAdded;
  e.gamepadId = gamepadId;
  return e;
}

InputEvent InputEvent::GamepadRemoved(int gamepadId) {
  InputEvent e = GamepadAdded(gamepadId);
  e.type = InputEventType::GamepadRemoved;
  return e;
}

InputEvent InputEvent::GamepadAxisMoved(int gamepadId, GamepadAxis axis, float value) {
  InputEvent e = GamepadAdded(gamepadId);
  e.type = InputEventType::GamepadAxisMoved;
  e.axis = axis;
  e.value = value;
  return e;
}

InputEvent InputEvent::ScreenSize(glm::vec2 size) {
  InputEvent e;
  e.type = InputEventType::ScreenSize;
  // The size travels in position, so readers must check the type before taking that field as a
  // place.
  e.position = size;
  return e;
}

}  // namespace engine
