#pragma once
// EventSystem: routes the frame's pointer input to UI elements (see PointerEvents.h for the
// rules) and keeps the selected object, which gets the keyboard.
//
// It runs in the input stage right after the InputService it is made with, so add it after the
// service: world.AddSystem<EventSystem>(input). Only button 0 reaches the UI. Only screen-space
// canvases take pointer events; topmost means the last drawn: the canvas with the highest
// sortingOrder, then the last element in hierarchy order. Objects that are inactive, disabled
// canvases and subtrees of canvas groups that do not block raycasts are passed through.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Canvas;
class Graphic;
class InputService;
struct InputEvent;

class EventSystem final : public WorldSystem {
 public:
  explicit EventSystem(InputService& input) : input_(input) {}

  /// The topmost element at a screen point that takes pointer events, or null.
  Graphic* Raycast(glm::vec2 screenPoint) const;
  /// The selected object, or null.
  GameObject* currentSelected() const { return selected_.get(); }
  /// Moves the selection (null clears it), telling the old and the new select handlers.
  void SetSelected(GameObject* object);

  void Input() override;

 private:
  struct Press {
    Ref<GameObject> hit;       ///< the element under the press
    Ref<GameObject> upTarget;  ///< gets the up: the down handler, else the click handler
    Ref<GameObject> clickTarget;
    Ref<GameObject> dragTarget;
    PointerEventData data;
    bool dragging = false;
  };

  void Dispatch(const InputEvent& event);
  void PointerDown(int pointerId, glm::vec2 position);
  void PointerMove(int pointerId, glm::vec2 position);
  void PointerUp(int pointerId, glm::vec2 position);
  std::vector<Press>::iterator FindPress(int pointerId);

  InputService& input_;
  /// The fingers down, by pointer id: a list, as a press should not take memory.
  std::vector<Press> presses_;
  Ref<GameObject> selected_;
  // Kept between raycasts, so a pointer that moves every frame takes no memory.
  mutable std::vector<Canvas*> canvasesScratch_;
  mutable std::vector<Graphic*> graphicsScratch_;
};

}  // namespace engine
