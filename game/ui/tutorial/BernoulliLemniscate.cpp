#include "game/ui/tutorial/BernoulliLemniscate.h"

#include <cmath>

namespace Vellum::UI {

std::vector<glm::vec2> BernoulliLemniscate::GeneratePoint(glm::vec2 center, float distanceFromFocusToCenter) {
  const float a = distanceFromFocusToCenter * 1.4142135f;
  std::vector<glm::vec2> points;
  // Counting steps rather than adding up the parameter keeps the point count exact.
  for (int i = 0; static_cast<float>(i) * accuracy < maxRotateAngle; ++i) {
    const float t = static_cast<float>(i) * accuracy;
    const float s = std::sin(t);
    const float c = std::cos(t);
    const float d = 1.0f + s * s;
    points.emplace_back(center.x + a * c / d, center.y + a * s * c / d);
  }
  return points;
}

}  // namespace Vellum::UI
