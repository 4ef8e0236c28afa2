/*
 * Carries a reward from the label to the stored coins. AnimateScore opens a payment, the routine
 * waits and tweens the label up to it, and the end of that tween hands it to Pay, which sends the
 * coins flying and adds the amount. The amount sits behind a shared pointer, so SetScore can still
 * change it during the wait and the callbacks keep it alive. waiting_ holds a payment only until
 * its counting starts, which tells OnDisable what is left to pay.
 */
#include "game/ui/UILevelScore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Format.h"
#include "game/core/SLS.h"
#include "game/ui/CoinFlight.h"

namespace Vellum::UI {

void UILevelScore::SetTextScore(float value) {
  textScore = value;
  if (engine::Text* label = scoreText.get()) label->SetText(engine::FormatNumber(value, scoreTextFormat));
}

// current_ is null until the first AnimateScore. ResetScore writes score directly, so it leaves an
// open payment's amount alone.
void UILevelScore::SetScore(float value) {
  score = value;
  if (current_) *current_ = value;
}

void UILevelScore::AnimateScore(float delay) { engine::StartTask(*this, AnimationTask(delay)); }

// The payment is opened when the task is made, not when it first runs.
engine::Routine UILevelScore::AnimationTask(float delay) { return CountUpRoutine(delay, OpenPayment()); }

UILevelScore::Payment UILevelScore::OpenPayment() {
  current_ = std::make_shared<float>(score);
  waiting_.push_back(current_);
  return current_;
}

engine::Routine UILevelScore::CountUpRoutine(float delay, Payment payment) {
  ResetScoreText();
  co_await engine::WaitForSeconds{delay};
  // From here the tween pays. Left in the list, the payment would be paid a second time by
  // OnDisable.
  std::erase(waiting_, payment);
  engine::Ref<UILevelScore> self(this);
  engine::tween::To<float>(
      this, [self] { return self ? self->TextScore() : 0.0f; },
      [self](float v) {
        if (UILevelScore* s = self.get()) s->SetTextScore(v);
      },
      *payment, scoreAnimationTime)
      .OnComplete([self, payment] {
        if (UILevelScore* s = self.get()) s->Pay(payment);
      });
}

void UILevelScore::Pay(const Payment& payment) {
  auto addCoins = [payment] {
    if (SaveLoadData* data = SLS::Data()) {
      // Summed wide and clamped: a wild score must neither wrap the stored coins around nor wipe them.
      const double paid = std::trunc(static_cast<double>(*payment));
      if (std::isnan(paid)) return;
      const double limit = static_cast<double>(std::numeric_limits<int>::max());
      // With 100 coins stored and a score of 12.7, paid is 12 and the sum 112.
      const double sum = std::clamp(static_cast<double>(data->Game.Coins.Value()) + paid, -limit, limit);
      data->Game.Coins.SetValue(static_cast<int>(sum));
    }
  };
  CoinFlight* coins = CoinFlight::Instance();
  engine::Transform* icon = scoreImage.get();
  if (coins && icon) {
    coins->Animate(icon->position(), addCoins);
  } else {
    addCoins();  // no flight to wait for; the reward is still paid
  }
}

void UILevelScore::OnDisable() {
  std::vector<Payment> unpaid;
  // The list is emptied before paying, so a second disable finds nothing to pay again.
  unpaid.swap(waiting_);
  for (const Payment& payment : unpaid) Pay(payment);
}

void UILevelScore::Fields(engine::FieldVisitor& f) {
  f("scoreText", scoreText);
  f("scoreImage", scoreImage);
  f("scoreTextFormat", scoreTextFormat);
  f("scoreAnimationTime", scoreAnimationTime);
}

}  // namespace Vellum::UI
