/*
 * Adds a staggered scale-in to the base fade, run by a coroutine that Show starts. Hide leaves the
 * elements at their current scales, so AppearTask resets them before its first wait.
 */
#include "game/ui/AnimatedPanelsScreenUI.h"

#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/Tweens.h"

namespace Vellum::UI {

void AnimatedPanelsScreenUI::Show() {
  BaseCanvasGroupUI::Show();
  engine::StartTask(*this, AppearTask());
}

void AnimatedPanelsScreenUI::Hide() {
  KillElementsTweens();
  BaseCanvasGroupUI::Hide();
}

void AnimatedPanelsScreenUI::HideInstant() {
  KillElementsTweens();
  BaseUIBehaviour::HideInstant();
  ZeroElementScales();
}

engine::Routine AnimatedPanelsScreenUI::AppearTask() {
  // Tweens are killed before the scales are zeroed, or a running one would write over the zero.
  KillElementsTweens();
  ZeroElementScales();
  // By index: the list may be edited while the task waits.
  for (std::size_t i = 0; i < panels.size(); ++i) {
    // The waits add up: delays of 0.5, 0.2 and 0.3 start the elements at 0.5, 0.7 and 1.0 seconds.
    co_await engine::WaitForSecondsRealtime{panels[i].appearElementDelay};
    // The loop test ran before the wait, so the index is checked again and the reference taken
    // only now.
    if (i >= panels.size()) break;
    const UIElementAppearData& element = panels[i];
    if (engine::Transform* t = element.elementTransform.get()) {
      engine::tween::Scale(*t, element.endValue, element.appearElementTime)
          .From(element.startValue)
          .SetEase(element.appearElementEase);
    }
  }
}

void AnimatedPanelsScreenUI::KillElementsTweens() {
  for (const UIElementAppearData& element : panels) {
    if (engine::Transform* t = element.elementTransform.get()) engine::tween::Kill(*t, false);
  }
}

void AnimatedPanelsScreenUI::ZeroElementScales() {
  for (const UIElementAppearData& element : panels) {
    if (engine::Transform* t = element.elementTransform.get()) t->SetLocalScale(glm::vec3(0.0f));
  }
}

void AnimatedPanelsScreenUI::Fields(engine::FieldVisitor& f) {
  BaseCanvasGroupUI::Fields(f);
  f("panels", panels);
}

}  // namespace Vellum::UI
