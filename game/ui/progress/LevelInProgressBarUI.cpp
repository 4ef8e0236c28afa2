/*
 * Shows one marker in one of three states by swapping the icon's sprite and starting or stopping a
 * pulse. The pulse is a pair of endless tweens, one on alpha and one on scale, with the same
 * duration and ease. Their handles are kept so that PulseStop can end them and put the icon back.
 */
#include "game/ui/progress/LevelInProgressBarUI.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Vellum::UI {

void LevelInProgressBarUI::Awake() {
  // This has to be read before the first pulse changes the scale, since PulseStop restores it.
  if (icon) startScale = icon->transform().localScale();
}

void LevelInProgressBarUI::SetCompleted() {
  PulseStop();
  ShowSprite(completedSprite);
}

void LevelInProgressBarUI::SetActive() {
  ShowSprite(activeSprite);
  PulseStart();
}

void LevelInProgressBarUI::SetInactive() {
  PulseStop();
  ShowSprite(inactiveSprite);
}

void LevelInProgressBarUI::PulseStart() {
  // Ending the old pulse first keeps two pairs of tweens from driving one icon; the old handles
  // are overwritten below and could no longer be killed.
  PulseStop();
  engine::Image* image = icon.get();
  if (!image) return;
  // The tween starts from the current alpha, so it is set to the maximum first; one full cycle
  // down and back takes twice pulseDuration.
  SetIconAlpha(maxPulseAlpha);
  // The marker is the tween's target: the tween ends with it, so the callables may hold `this`.
  pulseTween =
      engine::tween::To(
          this, [this] { return GetIconAlpha(); }, [this](float a) { SetIconAlpha(a); }, minPulseAlpha, pulseDuration)
          .SetEase(pulseEase)
          .SetLoops(engine::kLoopForever, engine::LoopType::Yoyo);
  image->transform().SetLocalScale(glm::vec3(minPulseScale));
  scaleTween = engine::tween::Scale(image->transform(), maxPulseScale, pulseDuration)
                   .SetEase(pulseEase)
                   .SetLoops(engine::kLoopForever, engine::LoopType::Yoyo);
}

void LevelInProgressBarUI::PulseStop() {
  // Alpha and scale are restored only if their tween was running, so stopping an idle marker
  // changes nothing.
  if (pulseTween.IsActive()) {
    pulseTween.Kill();
    SetIconAlpha(1.0f);
  }
  if (scaleTween.IsActive()) {
    scaleTween.Kill();
    if (icon) icon->transform().SetLocalScale(startScale);
  }
}

void LevelInProgressBarUI::SetIconAlpha(float value) {
  if (icon) icon->SetAlpha(value);
}

float LevelInProgressBarUI::GetIconAlpha() const { return icon ? icon->alpha() : 0.0f; }

void LevelInProgressBarUI::ShowSprite(const engine::SpriteHandle& sprite) {
  if (icon) icon->sprite = sprite;
}

void LevelInProgressBarUI::Fields(engine::FieldVisitor& f) {
  f("icon", icon);
  f("activeSprite", activeSprite);
  f("inactiveSprite", inactiveSprite);
  f("completedSprite", completedSprite);
  f("pulseDuration", pulseDuration);
  f("minPulseAlpha", minPulseAlpha);
  f("maxPulseAlpha", maxPulseAlpha);
  f("minPulseScale", minPulseScale);
  f("maxPulseScale", maxPulseScale);
  f("pulseEase", pulseEase);
}

}  // namespace Vellum::UI
