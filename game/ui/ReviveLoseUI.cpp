/*
 * Ties a countdown to the revive offer: showing the screen starts it, and declining or a granted
 * reward stops it.
 */
#include "game/ui/ReviveLoseUI.h"

#include "game/core/Taptic.h"

namespace Vellum::UI {

void ReviveLoseUI::Show() {
  BaseRewardLoseUI::Show();
  if (ReviveTimerUI* timer = reviveTimerUI.get()) timer->StartTimer();
}

void ReviveLoseUI::OnRestartButtonClicked() {
  Hide();
  Taptic::Selection();
}

void ReviveLoseUI::OnNoThanksButtonClicked() {
  // The class is named because this screen's own override only hides; an unqualified call would
  // close the screen without restarting the level.
  LoseUI::OnRestartButtonClicked();
  StopCountdown();
  Taptic::Selection();
}

void ReviveLoseUI::OnRewardedAdShown() {
  BaseRewardLoseUI::OnRewardedAdShown();
  StopCountdown();
}

void ReviveLoseUI::OnRewardButtonClicked() { Taptic::Selection(); }

void ReviveLoseUI::StopCountdown() {
  if (ReviveTimerUI* timer = reviveTimerUI.get()) timer->StopTimer();
}

void ReviveLoseUI::Fields(engine::FieldVisitor& f) {
  BaseRewardLoseUI::Fields(f);
  f("reviveTimerUI", reviveTimerUI);
}

}  // namespace Vellum::UI
