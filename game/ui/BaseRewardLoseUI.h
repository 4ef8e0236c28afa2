#pragma once
// BaseRewardLoseUI: a lose screen that offers a reward. Restart shows only once the reward is
// granted; until then the player can take the reward or, after a delay, decline it.

#include <memory>

#include "game/core/TaskItem.h"
#include "game/ui/LoseUI.h"

namespace Vellum::UI {

class BaseRewardLoseUI : public LoseUI {
 public:
  engine::Ref<engine::Button> rewardButton;
  engine::Ref<engine::Button> noThanksButton;
  /// Seconds of game time from Show until no-thanks shows.
  float noThanksButtonShowDelay = 4.0f;
  /// The pending reveal of no-thanks.
  std::shared_ptr<TaskItem> noThanksButtonTaskItem;

  /// As the lose screen, and the reward and no-thanks buttons wired.
  void Init() override;
  /// As the lose screen, then the offer: reward shown, no-thanks and restart hidden, no-thanks
  /// revealed after its delay.
  void Show() override;
  /// As the lose screen; the reward is no longer usable. A pending reveal still happens.
  void Hide() override;
  /// Declines: replays as restart does.
  virtual void OnNoThanksButtonClicked();
  /// The reward is granted: restart shows, the offer goes away.
  virtual void OnRewardedAdShown();
  /// The reward button's own click.
  virtual void OnRewardButtonClicked() = 0;

  void Fields(engine::FieldVisitor& f) override;
};

}  // namespace Vellum::UI
