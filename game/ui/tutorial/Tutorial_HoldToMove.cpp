/*
 * Animates a press, a slide and a release by chaining timed tasks on the hand's scale and pivot.
 * Play restores the hand and starts Cycles, which calls StartCycle and sleeps until the chain and
 * the pause are over.
 */
#include "game/ui/tutorial/Tutorial_HoldToMove.h"

#include "engine/tasks/TaskScheduler.h"
#include "game/core/TaskTemplate.h"
#include "game/ui/tutorial/HintEase.h"

namespace Vellum::UI {

void Tutorial_HoldToMove::Play() {
  // Cycles never ends by itself, so without this a second Play would run two loops on one hand.
  engine::StopAllTasks(*this);
  if (engine::RectTransform* h = hand.get()) {
    if (!restScale) restScale = h->localScale();
    h->SetLocalScale(*restScale);
    h->SetPivot({0.5f, 0.5f});
  }
  TutorialItem::Play();
  engine::StartTask(*this, Cycles());
}

engine::Routine Tutorial_HoldToMove::Cycles() {
  for (;;) {
    StartCycle();
    // The chain lasts 2 * pressTime plus moveTime * (0.5 + 1 + 0.5): with moveTime 1, pressTime
    // 0.2 and interval 0.5 the wait is 2.9 s.
    co_await engine::WaitForSeconds{interval + 2.0f * moveTime + 2.0f * pressTime};
  }
}

void Tutorial_HoldToMove::StartCycle() {
  engine::RectTransform* h = hand.get();
  if (!h) return;
  const engine::Ref<engine::RectTransform> ref(h);
  auto pivotX = [ref](float x) {
    if (engine::RectTransform* r = ref.get()) r->SetPivot({x, 0.5f});
  };
  auto uniformScale = [ref](float s) {
    if (engine::RectTransform* r = ref.get()) r->SetLocalScale(glm::vec3(s));
  };
  TaskTemplate::ScaleTo(*this, true, *h, glm::vec3(0.8f), pressTime, Axis::ALL, {}, HintEase())
      ->Then(*TaskTemplate::LerpTask(*this, false, moveTime / 2.0f, 0.5f, 0.0f, pivotX, {}, HintEase()))
      ->Then(*TaskTemplate::LerpTask(*this, false, moveTime, 0.0f, 1.0f, pivotX, {}, HintEase()))
      ->Then(*TaskTemplate::LerpTask(*this, false, moveTime / 2.0f, 1.0f, 0.5f, pivotX, {}, HintEase()))
      ->Then(*TaskTemplate::LerpTask(*this, false, pressTime, 0.8f, 1.0f, uniformScale, {}, HintEase()));
}

void Tutorial_HoldToMove::Fields(engine::FieldVisitor& f) {
  f("hand", hand);
  f("moveTime", moveTime);
  f("pressTime", pressTime);
  f("interval", interval);
}

}  // namespace Vellum::UI
