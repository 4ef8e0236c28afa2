/*
 * Blends a disc with a ring of teeth and fills it white, leaving a round hole at the centre.
 */
#include <cmath>

#include "tools/icons/src/Icons.h"
#include "tools/icons/src/Style.h"

namespace icons {
namespace {

constexpr int kTeeth = 8;
constexpr float kBodyRadius = 76;
constexpr float kToothTip = 104;
constexpr float kHoleRadius = 30;

// All teeth at once: each point is turned into the frame of its nearest tooth.
Shape Teeth() {
  using namespace style;
  const float r = kCorner * 0.6f;
  // Inset by r, then grown back, so corners round off while the tip stays at kToothTip.
  const Shape tooth = Grow(
      Polygon(
          {{kBodyRadius - 12, -24 + r}, {kToothTip - r, -15 + r}, {kToothTip - r, 15 - r}, {kBodyRadius - 12, 24 - r}}),
      r);
  return [tooth](Vec2 p) {
    const Vec2 d = p - kCentre;
    const float step = 2 * std::numbers::pi_v<float> / kTeeth;
    // A point at 50 degrees snaps to 45; turning it back by that leaves 5, beside the one tooth on
    // the x axis.
    const float angle = std::round(std::atan2(d.y, d.x) / step) * step;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return tooth({d.x * c + d.y * s, -d.x * s + d.y * c});
  };
}

}  // namespace

void DrawGear(Canvas& canvas) {
  using namespace style;
  const Shape body = SmoothUnion(Circle(kCentre, kBodyRadius), Teeth(), 12);
  canvas.Fill(Subtract(body, Circle(kCentre, kHoleRadius)), kWhite);
}

}  // namespace icons
