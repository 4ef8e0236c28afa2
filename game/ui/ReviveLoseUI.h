#pragma once
// ReviveLoseUI: a lose screen that offers a revive against a countdown. Declining replays the
// level; after a granted revive the restart button only closes the screen (what the revive
// leads to beyond that is not this screen's business).

#include "engine/core/Ref.h"
#include "game/ui/BaseRewardLoseUI.h"
#include "game/ui/ReviveTimerUI.h"

namespace Vellum::UI {

class ReviveLoseUI final : public BaseRewardLoseUI {
 public:
  engine::Ref<ReviveTimerUI> reviveTimerUI;

  /// The offer, and the countdown from the start.
  void Show() override;
  /// Closes the screen, selection haptic; it does not restart the level.
  void OnRestartButtonClicked() override;
  /// Replays the level, stops the countdown, selection haptic once more.
  void OnNoThanksButtonClicked() override;
  /// The offer is taken; the countdown stops.
  void OnRewardedAdShown() override;
  /// Only the selection haptic: the revive itself comes through OnRewardedAdShown.
  void OnRewardButtonClicked() override;

  void Fields(engine::FieldVisitor& f) override;

 private:
  void StopCountdown();
};

}  // namespace Vellum::UI
