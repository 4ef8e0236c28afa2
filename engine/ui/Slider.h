#pragma once
// Slider: a value between minValue and maxValue that the player sets by pressing and dragging
// along the slider's rectangle. The fill rectangle stretches from the start edge to the value and
// the handle sits at the value (both through their anchors, so give them zero sizeDelta along
// the slider's axis). With wholeNumbers the value is rounded to an integer.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// Names for content files.
template <>
struct EnumNames<SliderDirection> {
  static std::vector<EnumName> Get() {
    return {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}};
  }
};

class Slider : public Selectable, public DragHandler {
 public:
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  /// Changing the range keeps the value inside it (and may notify).
  void SetMinValue(float value);
  void SetMaxValue(float value);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);

  float value() const { return value_; }
  /// Clamps (and rounds); raises onValueChanged when the value changed.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  /// The value as a fraction of the range; 0 when the range is empty.
  float normalizedValue() const;
  void SetNormalizedValue(float fraction);

  /// Raised with the new value.
  Event<float> onValueChanged;

  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;

  void OnEnable() override;
  void OnValidate() override;
  void Fields(FieldVisitor& f) override;

 private:
  float Constrain(float value) const;
  void Set(float value, bool notify);
  void SetFromPointer(glm::vec2 screenPoint);
  void UpdateVisuals();
  bool reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  }
  int axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
  }

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
};

}  // namespace engine
