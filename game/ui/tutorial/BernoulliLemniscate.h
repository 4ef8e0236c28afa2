#pragma once
// BernoulliLemniscate: the figure-eight the drag hint traces.

#include <vector>

#include <glm/vec2.hpp>

namespace Vellum::UI {

class BernoulliLemniscate {
 public:
  /// Step of the curve parameter, radians.
  static constexpr float accuracy = 0.1f;
  /// The parameter runs from 0 up to (not including) this.
  static constexpr float maxRotateAngle = 6.21f;

  /// The lemniscate with its foci at center ± (distanceFromFocusToCenter, 0), traversed once from
  /// its right-hand tip: one point per parameter step, 63 in all.
  static std::vector<glm::vec2> GeneratePoint(glm::vec2 center, float distanceFromFocusToCenter);
};

}  // namespace Vellum::UI
