#include <algorithm>

#include "tools/icons/src/Icons.h"

namespace icons {

void DrawSquare(Canvas& canvas) {
  canvas.Wash([](Vec2) { return kWhite; });
}

// Opaque core and a smooth fall-off that reaches zero just inside the edge.
void DrawSoftCircle(Canvas& canvas) {
  const float radius = static_cast<float>(canvas.width()) / 2;
  const Vec2 centre{radius, radius};
  canvas.Wash([=](Vec2 p) {
    const float t = std::clamp((Length(p - centre) / (radius - 2) - 0.45f) / 0.55f, 0.0f, 1.0f);
    return Faded(kWhite, 1 - t * t * (3 - 2 * t));
  });
}

}  // namespace icons
