#pragma once
// GetRewardWinUI: a win screen that counts up and pays a fixed reward of 100 coins.

#include "engine/core/Ref.h"
#include "game/ui/UILevelScore.h"
#include "game/ui/WinUI.h"

namespace Vellum::UI {

class GetRewardWinUI final : public WinUI {
 public:
  static constexpr float kReward = 100.0f;

  engine::Ref<UILevelScore> score;
  /// Seconds before the count-up starts.
  float scoreAnimationDelay = 1.0f;

  /// As the win screen, then the count-up of the reward.
  void Show() override;

  void Fields(engine::FieldVisitor& f) override;
};

}  // namespace Vellum::UI
