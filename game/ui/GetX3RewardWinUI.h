#pragma once
// GetX3RewardWinUI: a win screen that pays 100 coins on show and 200 more when the reward is
// granted: three times the base reward in all.

#include "engine/core/Ref.h"
#include "game/ui/BaseRewardWinUI.h"
#include "game/ui/UILevelScore.h"

namespace Vellum::UI {

class GetX3RewardWinUI final : public BaseRewardWinUI {
 public:
  static constexpr float kBaseReward = 100.0f;
  static constexpr float kExtraReward = 200.0f;

  engine::Ref<UILevelScore> score;
  /// Seconds before each count-up starts.
  float scoreAnimationDelay = 1.0f;

  /// The offer, and the count-up of the base reward.
  void Show() override;
  /// Leaves as OnContinueButtonClicked does, then the selection haptic once more.
  void NoThanksButtonClicked() override;
  /// The offer is taken, and the count-up of the extra reward.
  void OnRewardedAdShown() override;
  /// Only the selection haptic: the reward itself comes through OnRewardedAdShown.
  void OnRewardButtonClicked() override;

  void Fields(engine::FieldVisitor& f) override;
};

}  // namespace Vellum::UI
