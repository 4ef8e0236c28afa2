#pragma once
// UILevelScoreBonus: a score with a bonus multiplier and their total, each counted up on its own
// label a short while after the one before. Only the score flies as coins and is paid.

#include <string>

#include "game/ui/UILevelScore.h"

namespace Vellum::UI {

class UILevelScoreBonus final : public UILevelScore {
 public:
  engine::Ref<engine::Text> totalText;
  engine::Ref<engine::Text> bonusText;
  std::string bonusTextFormat = "F1";
  float bonusAnimationTime = 0.5f;
  float totalAnimationTime = 1.0f;
  /// Seconds between the starts of the score, bonus and total count-ups.
  float delayBetweenAnimations = 0.3f;
  float bonus = 0.0f;
  /// Always score × bonus.
  float total = 0.0f;

  float TextBonus() const { return textBonus; }
  void SetTextBonus(float value);
  float TextTotal() const { return textTotal; }
  /// The total is shown in the score's format.
  void SetTextTotal(float value);

  void AddBonus(float value);
  void SetBonus(float value);
  void CalculateTotalScore() { total = score * bonus; }

  void SetScore(float value) override;
  void ResetScore() override;
  void ResetScoreText() override;
  engine::Routine AnimationTask(float delay) override;

  void Fields(engine::FieldVisitor& f) override;

 private:
  engine::Routine BonusCountUpRoutine(float delay, Payment payment);

  float textBonus = 0.0f;
  float textTotal = 0.0f;
};

}  // namespace Vellum::UI
