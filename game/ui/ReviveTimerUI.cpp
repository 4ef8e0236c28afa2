/*
 * Counts down in a coroutine that updates the number once a second, while a one-second linear
 * tween takes the bar to its next level.
 */
#include "game/ui/ReviveTimerUI.h"

#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Format.h"

namespace Vellum::UI {

void ReviveTimerUI::StartTimer() {
  // Two routines running at once would both write the label and the bar.
  StopTimer();
  if (engine::Image* bar = timerBar.get()) engine::tween::Kill(*bar);  // the old drain would refill it
  timerRoutine = engine::StartTask(*this, TimerRoutine());
}

void ReviveTimerUI::StopTimer() {
  // This ends the coroutine only; a bar tween already under way is not touched here.
  if (timerRoutine) engine::StopTask(*this, timerRoutine);
}

void ReviveTimerUI::SetTimerText(float remaimingTime) {
  if (engine::Text* label = timerText.get()) label->SetText(engine::FormatNumber(remaimingTime, "G"));
}

void ReviveTimerUI::ShakeTimerText() {
  if (engine::Text* label = timerText.get()) engine::tween::ShakeScale(label->transform(), 0.5f, 0.5f, 10, 0.0f, true);
}

void ReviveTimerUI::FillTimerBar(float endValue, float duration) {
  engine::Image* bar = timerBar.get();
  if (!bar) return;
  if (duration > 0.0f) {
    engine::tween::Fill(*bar, endValue, duration).SetEase(engine::Ease::Linear);
  } else {
    bar->SetFillAmount(endValue);
  }
}

engine::Routine ReviveTimerUI::TimerRoutine() {
  float remaining = reviveSeconds;
  SetTimerText(remaining);
  FillTimerBar(remaining, 0.0f);  // the bar clamps it: full
  // The full bar and the starting number stand for half a second before the first drain.
  co_await engine::WaitForSeconds{0.5f};
  while (remaining > 0.0f) {
    remaining -= 1.0f;
    // With reviveSeconds at 10, the first pass drains the bar to 0.9 and then shows 9; the tenth
    // drains it to 0 and shows 0. A reviveSeconds of zero never enters the loop, so nothing is
    // divided by zero.
    FillTimerBar(remaining / reviveSeconds, 1.0f);
    co_await engine::WaitForSeconds{1.0f};
    SetTimerText(remaining);
    ShakeTimerText();
  }
}

void ReviveTimerUI::Fields(engine::FieldVisitor& f) {
  f("timerBar", timerBar);
  f("timerText", timerText);
  f("reviveSeconds", reviveSeconds);
}

}  // namespace Vellum::UI
