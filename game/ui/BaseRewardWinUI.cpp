/*
 * Runs a win screen's reward offer by handing its buttons to RewardOffer, with continue as the
 * button held back until the reward is granted. Init wires the clicks, Show opens the offer and
 * starts the delayed reveal of no-thanks, and either OnRewardedAdShown or NoThanksButtonClicked
 * ends it.
 */
#include "game/ui/BaseRewardWinUI.h"

#include "game/ui/RewardOffer.h"

namespace Vellum::UI {

void BaseRewardWinUI::Init() {
  WinUI::Init();
  if (engine::Button* button = rewardButton.get()) {
    button->onClick.listeners.Subscribe(this, &BaseRewardWinUI::OnRewardButtonClicked);
  }
  if (engine::Button* button = noThanksButton.get()) {
    button->onClick.listeners.Subscribe(this, &BaseRewardWinUI::NoThanksButtonClicked);
  }
}

void BaseRewardWinUI::Show() {
  WinUI::Show();
  // RewardOffer::Show makes only the reward button usable again, so no-thanks, which Hide made
  // unusable, is restored here for a screen that is shown more than once.
  if (engine::Button* button = noThanksButton.get()) button->SetInteractable(true);
  RewardOffer::Show(*this, rewardButton.get(), noThanksButton.get(), continueButton.get(), noThanksButtonShowDelay,
                    noThanksButtonTaskItem);
}

void BaseRewardWinUI::Hide() {
  WinUI::Hide();
  // Taps during the fade-out must not lead on a second time.
  if (engine::Button* button = rewardButton.get()) button->SetInteractable(false);
  if (engine::Button* button = noThanksButton.get()) button->SetInteractable(false);
}

void BaseRewardWinUI::NoThanksButtonClicked() { OnContinueButtonClicked(); }

void BaseRewardWinUI::OnRewardedAdShown() {
  RewardOffer::Grant(rewardButton.get(), noThanksButton.get(), continueButton.get(), noThanksButtonTaskItem);
}

void BaseRewardWinUI::Fields(engine::FieldVisitor& f) {
  WinUI::Fields(f);
  f("rewardButton", rewardButton);
  f("noThanksButton", noThanksButton);
  f("noThanksButtonShowDelay", noThanksButtonShowDelay);
}

}  // namespace Vellum::UI
