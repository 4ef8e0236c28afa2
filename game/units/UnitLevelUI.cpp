/*
 * Mirrors a unit's level in a text label, driven by the unit's events. Start records the label's
 * resting height and colour, then subscribes and shows the current level. Each new value moves the
 * label, rewrites the text and replaces the running pulse, which ends in the recorded colour.
 * OnDestroy undoes the subscriptions only if Start made them.
 */
#include "game/units/UnitLevelUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/units/Unit.h"

glm::vec4 UnitLevelUI::GetTextColor() const { return levelText ? glm::vec4(levelText->color()) : startTextColor_; }

void UnitLevelUI::SetTextColor(const glm::vec4& color) {
  if (levelText) levelText->SetColor(color);
  if (levelLabelText) levelLabelText->SetColor(color);
}

void UnitLevelUI::OnLevelChanged(int level) {
  SetDisplayLevel(level);
  // Runs after the text is set, so the label shows the final number while it shrinks.
  if (level <= 0) Hide();
}

void UnitLevelUI::Hide() { engine::tween::Scale(transform(), 0.0f, hideTime); }

void UnitLevelUI::Start() {
  // Both values must be taken before the first SetDisplayLevel, which offsets from this height and
  // fades back to this colour.
  startLocalY_ = transform().localPosition().y;
  startTextColor_ = GetTextColor();
  if (!unit) {
    engine::Log::Warning("UnitLevelUI has no unit to show; set its 'unit' field", this);
    return;
  }
  unit->OnLevelChanged.Subscribe(this, &UnitLevelUI::OnLevelChanged);
  unit->OnConsume.Subscribe(this, &UnitLevelUI::Hide);
  subscribed_ = true;
  // Catches up with a unit that started earlier. One that has not started is at level 0, which
  // equals displayLevel_, so nothing plays until its event arrives.
  SetDisplayLevel(unit->Level());
}

void UnitLevelUI::OnDestroy() {
  // The colour tweens capture this, so they must not outlive the label.
  textSequence_.Kill();
  if (!subscribed_ || !unit) return;
  unit->OnLevelChanged.Unsubscribe(this, &UnitLevelUI::OnLevelChanged);
  unit->OnConsume.Unsubscribe(this, &UnitLevelUI::Hide);
}

void UnitLevelUI::SetDisplayLevel(int value) {
  if (value == displayLevel_) return;
  glm::vec3 local = transform().localPosition();
  local.y = startLocalY_ + (unit ? unit->Height() : 0.0f);
  transform().SetLocalPosition(local);
  if (levelText) levelText->SetText(std::to_string(value));

  // A pulse still running would fight the new one over scale and colour.
  textSequence_.Kill();
  // Relies on displayLevel_ still holding the old value: 3 to 5 flashes the increase colour, 5 to
  // 4 the other.
  const glm::vec4 flash = value > displayLevel_ ? increaseTextColor : decreaseTextColor;
  auto colorTo = [this](const glm::vec4& color, float time) {
    return engine::tween::To(
        this, [this] { return GetTextColor(); }, [this](const glm::vec4& c) { SetTextColor(c); }, color, time);
  };
  textSequence_ = engine::tween::NewSequence();
  if (scaleTransform) {
    textSequence_.Append(engine::tween::Scale(*scaleTransform, textScale, textScaleTime).SetEase(engine::Ease::InQuad));
  }
  textSequence_.Join(colorTo(flash, textScaleTime));
  if (scaleTransform) {
    // The swell returns to a scale of exactly 1, whatever it was before.
    textSequence_.Append(engine::tween::Scale(*scaleTransform, 1.0f, textUnscaleTime).SetEase(engine::Ease::OutQuad));
    textSequence_.Join(colorTo(startTextColor_, textUnscaleTime));
  } else {
    textSequence_.Append(colorTo(startTextColor_, textUnscaleTime));
  }
  displayLevel_ = value;
}

void UnitLevelUI::Fields(engine::FieldVisitor& f) {
  f("levelText", levelText);
  f("levelLabelText", levelLabelText);
  f("scaleTransform", scaleTransform);
  f("textScaleTime", textScaleTime);
  f("textUnscaleTime", textUnscaleTime);
  f("textScale", textScale);
  f("increaseTextColor", increaseTextColor);
  f("decreaseTextColor", decreaseTextColor);
  f("hideTime", hideTime);
  f("unit", unit);
}
