/*
 * Adds a reward offer and a way to decline it to the lose screen. Show hands both buttons and the
 * restart button to RewardOffer, and Grant later gets the same buttons and task item once the ad
 * has been shown.
 */
#include "game/ui/BaseRewardLoseUI.h"

#include "game/ui/RewardOffer.h"

namespace Vellum::UI {

void BaseRewardLoseUI::Init() {
  LoseUI::Init();
  // Either button may be left unset; its subscription is then skipped.
  if (engine::Button* button = rewardButton.get()) {
    button->onClick.listeners.Subscribe(this, &BaseRewardLoseUI::OnRewardButtonClicked);
  }
  if (engine::Button* button = noThanksButton.get()) {
    button->onClick.listeners.Subscribe(this, &BaseRewardLoseUI::OnNoThanksButtonClicked);
  }
}

void BaseRewardLoseUI::Show() {
  LoseUI::Show();
  // Undoes the disabling done by an earlier Hide, before the offer is set up.
  if (engine::Button* button = noThanksButton.get()) button->SetInteractable(true);
  RewardOffer::Show(*this, rewardButton.get(), noThanksButton.get(), restartButton.get(), noThanksButtonShowDelay,
                    noThanksButtonTaskItem);
}

void BaseRewardLoseUI::Hide() {
  LoseUI::Hide();
  // Taps during the fade-out must not lead on a second time.
  if (engine::Button* button = rewardButton.get()) button->SetInteractable(false);
  if (engine::Button* button = noThanksButton.get()) button->SetInteractable(false);
}

// Declining the reward takes the same path as pressing restart.
void BaseRewardLoseUI::OnNoThanksButtonClicked() { OnRestartButtonClicked(); }

void BaseRewardLoseUI::OnRewardedAdShown() {
  RewardOffer::Grant(rewardButton.get(), noThanksButton.get(), restartButton.get(), noThanksButtonTaskItem);
}

// The task item is left out because it is runtime state shared by Show and Grant, not a setting.
void BaseRewardLoseUI::Fields(engine::FieldVisitor& f) {
  LoseUI::Fields(f);
  f("rewardButton", rewardButton);
  f("noThanksButton", noThanksButton);
  f("noThanksButtonShowDelay", noThanksButtonShowDelay);
}

}  // namespace Vellum::UI
