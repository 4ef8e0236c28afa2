/*
 * Holds a number within a range and keeps the fill and handle anchors in line with it. Pointer
 * input is turned into a fraction of the rectangle, then into a value, and goes through Set just
 * like a value given by code. Set constrains it, stores it, moves the visuals and raises the event
 * last, so listeners read the new state.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include <glm/mat4x4.hpp>

namespace engine {

void Slider::SetMinValue(float value) {
  minValue_ = value;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
  maxValue_ = value;
  Set(value_, true);
  // Set returns early when the value still fits, yet its fraction has changed: 5 in 0 to 10 is
  // 0.5, in 0 to 20 it is 0.25.
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::Constrain(float value) const {
  // std::clamp needs its bounds in order, and minValue may be larger than maxValue.
  float v = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  if (wholeNumbers_) v = std::round(v);
  return v;
}

void Slider::Set(float value, bool notify) {
  const float constrained = Constrain(value);
  if (constrained == value_) return;
  value_ = constrained;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::normalizedValue() const {
  if (minValue_ == maxValue_) return 0.0f;
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) {
  SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(fraction, 0.0f, 1.0f));
}

void Slider::SetFromPointer(glm::vec2 screenPoint) {
  RectTransform& rt = RequireRectTransform(gameObject());
  const Rect r = rt.rect();
  const glm::vec3 local = rt.InverseTransformPoint({screenPoint, 0.0f});
  const int a = axis();
  const float size = r.size()[a];
  if (size <= 0.0f) return;
  float fraction = std::clamp((local[a] - r.min()[a]) / size, 0.0f, 1.0f);
  // On an axis from -100 to 100, a local 50 gives the fraction 0.75, or 0.25 when reversed.
  if (reversed()) fraction = 1.0f - fraction;
  SetNormalizedValue(fraction);
}

void Slider::OnPointerDown(const PointerEventData& data) {
  // Goes first: it records the press that OnDrag checks through isPressed.
  Selectable::OnPointerDown(data);
  if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
  if (isPressed()) SetFromPointer(data.position);
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const int a = axis();
  const float at = reversed() ? 1.0f - n : n;
  if (RectTransform* fill = fillRect.get()) {
    glm::vec2 min(0.0f);
    glm::vec2 max(1.0f);
    if (reversed()) {
      // For a normalized value of 0.25, at is 0.75 and the fill covers 0.75 to 1.
      min[a] = at;
    } else {
      max[a] = at;
    }
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = handleRect.get()) {
    glm::vec2 min(0.0f);
    glm::vec2 max(1.0f);
    min[a] = at;
    max[a] = at;
    handle->SetAnchors(min, max);
  }
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::OnValidate() {
  // Writes the member directly, so onValueChanged is not raised here.
  value_ = Constrain(value_);
  UpdateVisuals();
}

void Slider::Fields(FieldVisitor& f) {
  Selectable::Fields(f);
  f("fillRect", fillRect);
  f("handleRect", handleRect);
  f("direction", direction);
  f("minValue", minValue_);
  f("maxValue", maxValue_);
  f("wholeNumbers", wholeNumbers_);
  f("value", value_);
}

}  // namespace engine
