/*
 * Starts the win screen and then its score counter: AnimateScore is given the delay, SetScore the
 * fixed reward.
 */
#include "game/ui/GetRewardWinUI.h"

namespace Vellum::UI {

void GetRewardWinUI::Show() {
  WinUI::Show();
  if (UILevelScore* counter = score.get()) {
    counter->AnimateScore(scoreAnimationDelay);
    counter->SetScore(kReward);
  }
}

void GetRewardWinUI::Fields(engine::FieldVisitor& f) {
  WinUI::Fields(f);
  f("score", score);
  f("scoreAnimationDelay", scoreAnimationDelay);
}

}  // namespace Vellum::UI
