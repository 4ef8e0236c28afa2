#pragma once
// LevelInProgressBarUI: one marker of the level row: passed, current (pulsing) or ahead.

#include <glm/vec3.hpp>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace Vellum::UI {

class LevelInProgressBarUI : public engine::Component {
 public:
  engine::Ref<engine::Image> icon;
  engine::SpriteHandle activeSprite;
  engine::SpriteHandle inactiveSprite;
  engine::SpriteHandle completedSprite;
  /// Seconds of one half of the pulse.
  float pulseDuration = 0.0f;
  float minPulseAlpha = 0.0f;
  float maxPulseAlpha = 0.0f;
  float minPulseScale = 0.9f;
  float maxPulseScale = 1.1f;
  engine::Ease pulseEase = engine::Ease::InOutCirc;

  /// Remembers the icon's scale, which the pulse returns to.
  void Awake() override;
  void SetCompleted();
  void SetActive();
  void SetInactive();
  /// Restarts the alpha and scale pulse from their starting values.
  void PulseStart();
  /// Kills the pulse and restores the icon's alpha (1) and scale.
  void PulseStop();
  void SetIconAlpha(float value);
  float GetIconAlpha() const;

  bool isPulsing() const { return pulseTween.IsActive() || scaleTween.IsActive(); }

  void Fields(engine::FieldVisitor& f) override;

 private:
  void ShowSprite(const engine::SpriteHandle& sprite);

  engine::Tween pulseTween;
  engine::Tween scaleTween;
  glm::vec3 startScale{1.0f};
};

}  // namespace Vellum::UI
