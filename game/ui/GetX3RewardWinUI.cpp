/*
 * Feeds the score counter once when the offer opens and once on the grant, so declining leaves it
 * at one payout of 100 and accepting brings 100 + 200 = 300.
 */
#include "game/ui/GetX3RewardWinUI.h"

#include "game/core/Taptic.h"

namespace Vellum::UI {

void GetX3RewardWinUI::Show() {
  BaseRewardWinUI::Show();
  if (UILevelScore* counter = score.get()) {
    counter->AnimateScore(scoreAnimationDelay);
    counter->SetScore(kBaseReward);
  }
}

void GetX3RewardWinUI::NoThanksButtonClicked() {
  OnContinueButtonClicked();
  Taptic::Selection();
}

void GetX3RewardWinUI::OnRewardedAdShown() {
  // The base brings continue back and takes the offer away first, so continue is already there
  // when the second count-up is set going.
  BaseRewardWinUI::OnRewardedAdShown();
  if (UILevelScore* counter = score.get()) {
    counter->AnimateScore(scoreAnimationDelay);
    counter->SetScore(kExtraReward);
  }
}

void GetX3RewardWinUI::OnRewardButtonClicked() { Taptic::Selection(); }

void GetX3RewardWinUI::Fields(engine::FieldVisitor& f) {
  BaseRewardWinUI::Fields(f);
  f("score", score);
  f("scoreAnimationDelay", scoreAnimationDelay);
}

}  // namespace Vellum::UI
