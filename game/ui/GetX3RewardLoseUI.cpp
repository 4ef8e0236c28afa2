/*
 * Adds a score counter to the lose screen's reward offer: it is given kBaseReward when the screen
 * shows and kExtraReward when the reward is granted. Clicking the reward button grants nothing by
 * itself; the grant arrives through OnRewardedAdShown.
 */
#include "game/ui/GetX3RewardLoseUI.h"

#include "game/core/Taptic.h"

namespace Vellum::UI {

void GetX3RewardLoseUI::Show() {
  BaseRewardLoseUI::Show();
  if (UILevelScore* counter = score.get()) {
    counter->AnimateScore(scoreAnimationDelay);
    counter->SetScore(kBaseReward);
  }
}

void GetX3RewardLoseUI::OnNoThanksButtonClicked() {
  OnRestartButtonClicked();
  // The inherited restart has already requested this haptic, so declining requests it twice.
  Taptic::Selection();
}

void GetX3RewardLoseUI::OnRewardedAdShown() {
  BaseRewardLoseUI::OnRewardedAdShown();
  if (UILevelScore* counter = score.get()) {
    counter->AnimateScore(scoreAnimationDelay);
    counter->SetScore(kExtraReward);
  }
}

void GetX3RewardLoseUI::OnRewardButtonClicked() { Taptic::Selection(); }

void GetX3RewardLoseUI::Fields(engine::FieldVisitor& f) {
  BaseRewardLoseUI::Fields(f);
  f("score", score);
  f("scoreAnimationDelay", scoreAnimationDelay);
}

}  // namespace Vellum::UI
