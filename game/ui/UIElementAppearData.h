#pragma once
// UIElementAppearData: how one element of an animated screen scales in.

#include "engine/core/Field.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

namespace Vellum::UI {

struct UIElementAppearData {
  /// The element that is scaled.
  engine::Ref<engine::Transform> elementTransform;
  /// Uniform scale it grows from, and to.
  float startValue = 0.0f;
  float endValue = 1.0f;
  /// Seconds of its scale tween.
  float appearElementTime = 0.3f;
  /// Seconds of real time waited before its tween starts.
  float appearElementDelay = 0.2f;
  engine::Ease appearElementEase = engine::Ease::OutBounce;

  void Fields(engine::FieldVisitor& f) {
    f("elementTransform", elementTransform);
    f("startValue", startValue);
    f("endValue", endValue);
    f("appearElementTime", appearElementTime);
    f("appearElementDelay", appearElementDelay);
    f("appearElementEase", appearElementEase);
  }
};

}  // namespace Vellum::UI
