#pragma once
// What the event system tells UI components. A component takes a kind of event by also deriving
// from its handler interface. Events go to the topmost element under the pointer that takes
// raycasts and bubble up to the nearest object with an active, enabled handler of that kind;
// every such handler on that object is called.
//
//   down   on the press, to the handler found from the element under the pointer
//   up     on the release, to the object that got the down (wherever the pointer is now)
//   click  on the release, when the click handler under the pointer is the one under the press
//   drag   on every move while pressed, to the drag handler found at the press; the first one
//          is preceded by a begin-drag, the release is followed by an end-drag
//   select the press moves the selection to the select handler found from the element (or none)

#include <glm/vec2.hpp>

namespace engine {

class InputService;

struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0.0f};       ///< screen pixels, origin bottom left
  glm::vec2 pressPosition{0.0f};  ///< where the press began
  glm::vec2 delta{0.0f};          ///< drag: movement since the previous drag event (or the press)
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& /*data*/) {}
  virtual void OnDrag(const PointerEventData& data) = 0;
  virtual void OnEndDrag(const PointerEventData& /*data*/) {}
};

class SelectHandler {
 public:
  virtual ~SelectHandler() = default;
  virtual void OnSelect() = 0;
  virtual void OnDeselect() = 0;
};

/// The selected object gets this once per frame, after the pointer events.
class UpdateSelectedHandler {
 public:
  virtual ~UpdateSelectedHandler() = default;
  virtual void OnUpdateSelected(const InputService& input) = 0;
};

}  // namespace engine
