/*
 * Keeps the fill amount within 0…1 and lists the image's content fields after those of Graphic.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

// Clamped on reading too, because Fields hands out the raw member and a loaded 1.5 would bypass
// the setter.
float Image::fillAmount() const { return std::clamp(fillAmount_, 0.0f, 1.0f); }
void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::Fields(FieldVisitor& f) {
  Graphic::Fields(f);
  f("sprite", sprite);
  f("imageType", imageType);
  f("fillMethod", fillMethod);
  f("fillOrigin", fillOrigin);
  f("fillClockwise", fillClockwise);
  f("preserveAspect", preserveAspect);
  f("fillAmount", fillAmount_);
}

}  // namespace engine
