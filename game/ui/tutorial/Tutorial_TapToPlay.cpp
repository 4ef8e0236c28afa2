/*
 * Repeats a tap by scaling the hand down and back while a ring's alpha rises and falls. Play
 * resets both and starts Taps, which calls StartTap and waits out the press, the release and the
 * interval.
 */
#include "game/ui/tutorial/Tutorial_TapToPlay.h"

#include "engine/tasks/TaskScheduler.h"
#include "game/core/TaskTemplate.h"
#include "game/ui/tutorial/HintEase.h"

namespace Vellum::UI {

void Tutorial_TapToPlay::Play() {
  engine::StopAllTasks(*this);
  if (engine::RectTransform* h = hand.get()) {
    if (!restScale) restScale = h->localScale();
    h->SetLocalScale(*restScale);
  }
  if (circle) circle->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  TutorialItem::Play();
  engine::StartTask(*this, Taps());
}

engine::Routine Tutorial_TapToPlay::Taps() {
  for (;;) {
    StartTap();
    co_await engine::WaitForSeconds{2.0f * moveTime + interval};
  }
}

void Tutorial_TapToPlay::StartTap() {
  if (engine::RectTransform* h = hand.get()) {
    TaskTemplate::ScaleTo(*this, *h, glm::vec3(0.9f), moveTime, Axis::ALL, {}, HintEase(true));
  }
  if (engine::Image* ring = circle.get()) {
    const engine::Ref<engine::Image> ref(ring);
    auto alpha = [ref](float a) {
      if (engine::Image* image = ref.get()) image->SetAlpha(a);
    };
    // The delay of 0.65 and the rise of 0.35 add up to one moveTime, so the ring peaks when the
    // hand is smallest: with moveTime 0.4 it starts at 0.26 s and peaks at 0.4 s.
    TaskTemplate::LerpTask(*this, 0.35f * moveTime, ring->alpha(), 1.0f, alpha, {}, HintEase(true, 0.65f * moveTime));
  }
}

void Tutorial_TapToPlay::Fields(engine::FieldVisitor& f) {
  f("hand", hand);
  f("circle", circle);
  f("moveTime", moveTime);
  f("interval", interval);
}

}  // namespace Vellum::UI
