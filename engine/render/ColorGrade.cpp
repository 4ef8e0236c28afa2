/*
 * Folds exposure, colour filter and contrast into one scale and offset in Of, leaving Apply a
 * multiply, an add and a blend with grey.
 */
#include "engine/render/ColorGrade.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/render/PostProcessVolume.h"

namespace engine {

ColorGrade ColorGrade::Of(const ColorAdjustments& adjust) {
  const float contrast = 1.0f + std::clamp(adjust.contrast, -100.0f, 100.0f) / 100.0f;
  ColorGrade grade;
  grade.scale = glm::vec3(adjust.colorFilter) * std::exp2(adjust.postExposure) * contrast;
  // Keeps mid-grey fixed: contrast 50 gives a factor of 1.5 and an offset of -0.25, and 0.5 * 1.5
  // - 0.25 = 0.5.
  grade.offset = 0.5f * (1.0f - contrast);
  grade.saturation = 1.0f + std::clamp(adjust.saturation, -100.0f, 100.0f) / 100.0f;
  return grade;
}

glm::vec3 ColorGrade::Apply(const glm::vec3& color) const {
  const glm::vec3 c = color * scale + offset;
  const float grey = glm::dot(c, glm::vec3(0.2126f, 0.7152f, 0.0722f));
  return glm::vec3(grey) + (c - glm::vec3(grey)) * saturation;
}

}  // namespace engine
