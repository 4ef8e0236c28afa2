/*
 * Turns a frame's pointer events into calls on UI handlers. A press picks its targets once, from
 * the topmost graphic hit and its ancestors, and keeps them in presses_ under the pointer id;
 * later moves and the release go to those targets wherever the pointer is by then. Handlers can
 * change the UI while they run, so targets are held as Refs and looked up again when an event
 * needs them. After the pointer events, the selected object gets its update for the frame.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <array>

#include "engine/input/InputService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

template <class Handler>
bool HasHandler(const GameObject& object) {
  for (const auto& c : object.components()) {
    if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) return true;
  }
  return false;
}

/// The nearest object from start upwards with an active, enabled handler of the kind.
template <class Handler>
GameObject* FindHandler(GameObject* start) {
  // A null start gives null, so a press on empty space finds no targets and clears the selection.
  for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
    if (HasHandler<Handler>(t->gameObject())) return &t->gameObject();
  }
  return nullptr;
}

/// Calls fn on every active, enabled handler of the kind on the object. Handlers may change the
/// object's components or destroy things, so the list is taken first and re-checked per call.
/// The list lives on the stack for the usual few handlers: a drag calls this every frame.
template <class Handler, class Fn>
void Execute(GameObject* object, Fn&& fn) {
  if (!object) return;
  constexpr std::size_t kOnStack = 8;
  std::array<Ref<Component>, kOnStack> first;
  std::vector<Ref<Component>> more;
  std::size_t count = 0;
  for (const auto& c : object->components()) {
    if (!dynamic_cast<Handler*>(c.get())) continue;
    if (count < kOnStack) {
      first[count] = c.get();
    } else {
      more.emplace_back(c.get());
    }
    ++count;
  }
  // Runs over the count taken above, so handlers added during these calls wait for the next event.
  // Index 8, the ninth handler, is more[0].
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = i < kOnStack ? first[i].get() : more[i - kOnStack].get();
    if (c && c->isActiveAndEnabled()) fn(*dynamic_cast<Handler*>(c));
  }
}

}  // namespace

Graphic* EventSystem::Raycast(glm::vec2 screenPoint) const {
  std::vector<Canvas*>& canvases = canvasesScratch_;
  std::vector<Graphic*>& graphics = graphicsScratch_;
  Canvas::RootCanvasesInDrawOrder(canvases);
  // Walks canvases and graphics backwards, because the last one drawn is on top and must be hit
  // first.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    if ((*it)->renderMode != RenderMode::ScreenSpace) continue;
    graphics.clear();
    (*it)->CollectGraphics(graphics);
    for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
      if ((*g)->IsRaycastHit(screenPoint)) return *g;
    }
  }
  return nullptr;
}

void EventSystem::SetSelected(GameObject* object) {
  GameObject* old = selected_.get();
  if (old == object) return;
  // Stored before any handler runs, so OnDeselect already sees the new selection and a nested
  // SetSelected compares against it.
  selected_ = object;
  Execute<SelectHandler>(old, [](SelectHandler& h) { h.OnDeselect(); });
  // A deselect handler may have selected something else; that choice stands.
  if (selected_.get() == object) Execute<SelectHandler>(object, [](SelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Input() {
  bool fitted = false;
  for (const InputEvent& event : input_.frameEvents()) {
    if (!event.isPointer()) continue;
    // Fits the canvases once, before the first pointer event, so hits are tested against the
    // current screen size. The loop must end before Dispatch, since Raycast refills
    // canvasesScratch_.
    if (!fitted) {
      Canvas::RootCanvasesInDrawOrder(canvasesScratch_);
      for (Canvas* canvas : canvasesScratch_) canvas->FitToScreen();
      fitted = true;
    }
    Dispatch(event);
  }
  // Comes after the events, so an object selected by a press this frame also gets its update this
  // frame. One that became inactive is deselected instead.
  if (GameObject* selected = selected_.get()) {
    if (!selected->activeInHierarchy()) {
      SetSelected(nullptr);
    } else {
      Execute<UpdateSelectedHandler>(selected, [&](UpdateSelectedHandler& h) { h.OnUpdateSelected(input_); });
    }
  }
}

void EventSystem::Dispatch(const InputEvent& event) {
  switch (event.type) {
    case InputEventType::PointerDown:
      if (event.button == 0) PointerDown(event.pointerId, event.position);
      break;
    case InputEventType::PointerMove: PointerMove(event.pointerId, event.position); break;
    case InputEventType::PointerUp:
      if (event.button == 0) PointerUp(event.pointerId, event.position);
      break;
    default: break;
  }
}

std::vector<EventSystem::Press>::iterator EventSystem::FindPress(int pointerId) {
  return std::find_if(presses_.begin(), presses_.end(),
                      [pointerId](const Press& p) { return p.data.pointerId == pointerId; });
}

void EventSystem::PointerDown(int pointerId, glm::vec2 position) {
  Graphic* hitGraphic = Raycast(position);
  GameObject* hit = hitGraphic ? &hitGraphic->gameObject() : nullptr;

  Press press;
  press.data.pointerId = pointerId;
  press.data.position = position;
  press.data.pressPosition = position;
  // The click target may sit above the graphic that was hit: a press on a label inside a button
  // finds the button.
  press.clickTarget = FindHandler<PointerClickHandler>(hit);
  press.dragTarget = FindHandler<DragHandler>(hit);
  GameObject* downTarget = FindHandler<PointerDownHandler>(hit);
  press.upTarget = downTarget ? downTarget : press.clickTarget.get();
  // A repeated down for the same pointer replaces its entry, keeping one press per id as FindPress
  // expects.
  if (const auto it = FindPress(pointerId); it != presses_.end()) {
    *it = press;
  } else {
    presses_.push_back(press);
  }

  SetSelected(FindHandler<SelectHandler>(hit));
  const PointerEventData data = press.data;
  Execute<PointerDownHandler>(downTarget, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::PointerMove(int pointerId, glm::vec2 position) {
  const auto it = FindPress(pointerId);
  // Moves of a pointer that is not pressed end here, so there is no hover.
  if (it == presses_.end()) return;
  Press& press = *it;
  const glm::vec2 delta = position - press.data.position;
  press.data.position = position;
  GameObject* target = press.dragTarget.get();
  if (!target || delta == glm::vec2(0.0f)) return;
  // The handlers get a copy, and press is not used once they run, since a handler could change
  // presses_ and invalidate the reference.
  PointerEventData data = press.data;
  data.delta = delta;
  // The first non-zero move starts the drag, with no minimum distance. From x 100 to 110 sends
  // OnBeginDrag and OnDrag with delta 10; on to 130 sends OnDrag with 20.
  if (!press.dragging) {
    press.dragging = true;
    Execute<DragHandler>(target, [&](DragHandler& h) { h.OnBeginDrag(data); });
  }
  Execute<DragHandler>(target, [&](DragHandler& h) { h.OnDrag(data); });
}

void EventSystem::PointerUp(int pointerId, glm::vec2 position) {
  const auto it = FindPress(pointerId);
  if (it == presses_.end()) return;
  // Copied and removed before any handler is called, so the press is already over for code they
  // run.
  const Press press = *it;
  presses_.erase(it);

  PointerEventData data = press.data;
  data.position = position;
  Execute<PointerUpHandler>(press.upTarget.get(), [&](PointerUpHandler& h) { h.OnPointerUp(data); });

  if (GameObject* clickTarget = press.clickTarget.get()) {
    // Tested again after OnPointerUp, which may have moved or hidden things. Releasing over
    // another child of the same click target still counts as a click.
    Graphic* releaseGraphic = Raycast(position);
    GameObject* under = FindHandler<PointerClickHandler>(releaseGraphic ? &releaseGraphic->gameObject() : nullptr);
    if (under == clickTarget) {
      Execute<PointerClickHandler>(clickTarget, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
    }
  }
  // The end of a drag comes last, after the up and a possible click; having dragged does not rule
  // out the click.
  if (press.dragging) Execute<DragHandler>(press.dragTarget.get(), [&](DragHandler& h) { h.OnEndDrag(data); });
}

}  // namespace engine
