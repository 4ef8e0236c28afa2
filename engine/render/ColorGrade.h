#pragma once
// ColorGrade: a volume's colour adjustments as one scale and offset per channel (exposure, colour
// filter and contrast about mid-grey) and a saturation towards the luminance. The affine part
// and the saturation are both linear in the colour, so a blend of graded colours is the grade of
// the blend: the renderer grades each fragment as it is drawn instead of an image of the frame.

#include <glm/vec3.hpp>

namespace engine {

class ColorAdjustments;

struct ColorGrade {
  glm::vec3 scale{1.0f};
  float offset = 0.0f;
  float saturation = 1.0f;

  static ColorGrade Of(const ColorAdjustments& adjust);
  glm::vec3 Apply(const glm::vec3& color) const;
};

}  // namespace engine
