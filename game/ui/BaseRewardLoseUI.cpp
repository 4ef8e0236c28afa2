#include "game/ui/BaseRewardLoseUI.h"

#include "game/ui/RewardOffer.h"

namespace Vellum::UI {

void BaseRewardLoseUI::Init() {
  LoseUI::Init();
  if (engine::Button* button = rewardButton.get()) {
    button->onClick.listeners.Subscribe(this, &BaseRewardLoseUI::OnRewardButtonClicked);
  }
  if (engine::Button* button = noThanksButton.get()) {
    button->onClick.listeners.Subscribe(this, &BaseRewardLoseUI::OnNoThanksButtonClicked);
  }
}

void BaseRewardLoseUI::Show() {
  LoseUI::Show();
  RewardOffer::Show(*this, rewardButton.get(), noThanksButton.get(), restartButton.get(), noThanksButtonShowDelay,
                    noThanksButtonTaskItem);
}

void BaseRewardLoseUI::Hide() {
  LoseUI::Hide();
  if (engine::Button* button = rewardButton.get()) button->SetInteractable(false);
}

void BaseRewardLoseUI::OnNoThanksButtonClicked() { OnRestartButtonClicked(); }

void BaseRewardLoseUI::OnRewardedAdShown() {
  RewardOffer::Grant(rewardButton.get(), noThanksButton.get(), restartButton.get(), noThanksButtonTaskItem);
}

void BaseRewardLoseUI::Fields(engine::FieldVisitor& f) {
  LoseUI::Fields(f);
  f("rewardButton", rewardButton);
  f("noThanksButton", noThanksButton);
  f("noThanksButtonShowDelay", noThanksButtonShowDelay);
}

}  // namespace Vellum::UI
