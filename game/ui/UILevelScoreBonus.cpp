/*
 * Extends the score count-up with two more labels, the bonus and the product of score and bonus.
 * The setters keep total in step whenever either factor changes, and SetScore also goes through
 * the base so that the open payment follows. The animation runs the base routine first, then
 * starts the bonus and total tweens one after the other.
 */
#include "game/ui/UILevelScoreBonus.h"

#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Format.h"

namespace Vellum::UI {
namespace {

/// Counts a label's value from where it is to end, through the score's accessors.
template <class Get, class Set>
void CountTo(UILevelScoreBonus& score, Get get, Set set, float end, float duration) {
  engine::Ref<UILevelScoreBonus> self(&score);
  engine::tween::To<float>(
      &score, [self, get] { return self ? (self.get()->*get)() : 0.0f; },
      [self, set](float v) {
        if (UILevelScoreBonus* s = self.get()) (s->*set)(v);
      },
      end, duration);
}

}  // namespace

void UILevelScoreBonus::SetTextBonus(float value) {
  textBonus = value;
  if (engine::Text* label = bonusText.get()) label->SetText(engine::FormatNumber(value, bonusTextFormat));
}

void UILevelScoreBonus::SetTextTotal(float value) {
  textTotal = value;
  if (engine::Text* label = totalText.get()) label->SetText(engine::FormatNumber(value, scoreTextFormat));
}

// With a score of 10 and a bonus of 2, adding 1 makes the bonus 3 and the total 30.
void UILevelScoreBonus::AddBonus(float value) {
  bonus += value;
  total = bonus * score;
}

void UILevelScoreBonus::SetBonus(float value) {
  bonus = value;
  total = score * value;
}

void UILevelScoreBonus::SetScore(float value) {
  UILevelScore::SetScore(value);
  total = bonus * value;
}

void UILevelScoreBonus::ResetScore() {
  score = 0.0f;
  bonus = 0.0f;
  total = 0.0f;
}

// CountUpRoutine calls this override, so all three labels drop to zero before the initial delay.
void UILevelScoreBonus::ResetScoreText() {
  SetTextScore(0.0f);
  SetTextBonus(0.0f);
  SetTextTotal(0.0f);
}

engine::Routine UILevelScoreBonus::AnimationTask(float delay) { return BonusCountUpRoutine(delay, OpenPayment()); }

engine::Routine UILevelScoreBonus::BonusCountUpRoutine(float delay, Payment payment) {
  // The base routine ends once the score tween has started, not when it finishes. With the default
  // times the bonus starts 0.3 s and the total 0.6 s after the score, which is itself still
  // counting until 1 s.
  co_await engine::StartTask(*this, CountUpRoutine(delay, std::move(payment)));
  co_await engine::WaitForSeconds{delayBetweenAnimations};
  // The bonus is read only now, so a SetBonus made during the waits still counts; the same goes
  // for total below.
  CountTo(*this, &UILevelScoreBonus::TextBonus, &UILevelScoreBonus::SetTextBonus, bonus, bonusAnimationTime);
  co_await engine::WaitForSeconds{delayBetweenAnimations};
  CountTo(*this, &UILevelScoreBonus::TextTotal, &UILevelScoreBonus::SetTextTotal, total, totalAnimationTime);
}

void UILevelScoreBonus::Fields(engine::FieldVisitor& f) {
  UILevelScore::Fields(f);
  f("totalText", totalText);
  f("bonusText", bonusText);
  f("bonusTextFormat", bonusTextFormat);
  f("bonusAnimationTime", bonusAnimationTime);
  f("totalAnimationTime", totalAnimationTime);
  f("delayBetweenAnimations", delayBetweenAnimations);
}

}  // namespace Vellum::UI
