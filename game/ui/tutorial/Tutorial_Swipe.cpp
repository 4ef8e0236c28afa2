/*
 * Loops a two-part slide by moving the hand image's pivot while its alpha falls. Play restarts
 * Cycles, which calls StartCycle and then waits moveTime, the length of both slides together.
 */
#include "game/ui/tutorial/Tutorial_Swipe.h"

#include "engine/core/GameObject.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/ui/RectTransform.h"
#include "game/core/TaskTemplate.h"
#include "game/ui/tutorial/HintEase.h"

namespace Vellum::UI {

void Tutorial_Swipe::Play() {
  engine::StopAllTasks(*this);
  TutorialItem::Play();
  engine::StartTask(*this, Cycles());
}

engine::Routine Tutorial_Swipe::Cycles() {
  for (;;) {
    StartCycle();
    co_await engine::WaitForSeconds{moveTime};
  }
}

void Tutorial_Swipe::StartCycle() {
  if (!hand) return;
  const engine::Ref<engine::Image> ref = hand;
  // p runs 1 → 0 (to the left edge) and then 0 → 1 (to the right edge); each slide fades out.
  auto toLeft = [ref](float p) {
    // The task outlives StartCycle, so the image is looked up again at each step and skipped once
    // gone.
    engine::Image* image = ref.get();
    if (!image) return;
    if (engine::RectTransform* rt = engine::AsRectTransform(&image->transform())) rt->SetPivot({p / 2.0f, 0.5f});
    image->SetAlpha(p);
  };
  auto toRight = [ref](float p) {
    engine::Image* image = ref.get();
    if (!image) return;
    if (engine::RectTransform* rt = engine::AsRectTransform(&image->transform())) {
      // Pivot x runs from 0.5 to 1 here and from 0.5 to 0 in toLeft; both slides begin at alpha 1.
      rt->SetPivot({0.5f + p / 2.0f, 0.5f});
    }
    image->SetAlpha(1.0f - p);
  };
  TaskTemplate::LerpTask(*this, true, moveTime / 2.0f, 1.0f, 0.0f, toLeft, {}, HintEase())
      ->Then(*TaskTemplate::LerpTask(*this, false, moveTime / 2.0f, 0.0f, 1.0f, toRight, {}, HintEase()));
}

void Tutorial_Swipe::Fields(engine::FieldVisitor& f) {
  f("hand", hand);
  f("moveTime", moveTime);
}

}  // namespace Vellum::UI
