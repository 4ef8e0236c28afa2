#include "tools/icons/src/Icons.h"
#include "tools/icons/src/Style.h"

namespace icons {

// A clockwise circular arrow whose head sits at the top.
void DrawRestart(Canvas& canvas) {
  using namespace style;
  constexpr float kRadius = 74;
  constexpr float kEnd = 270;  // the top of the circle
  const Vec2 centre{kCentre.x, kCentre.y + 6};
  const Shape arc = Arc(centre, kRadius, -20, kEnd - 4, kStroke);
  const Vec2 tip = centre + Direction(kEnd) * kRadius;
  const Vec2 ahead = Direction(kEnd + 90);  // the way a clockwise arc runs at its end
  const Vec2 across = Direction(kEnd);
  const float r = kCorner * 0.6f;
  const Shape head = Grow(Polygon({tip + ahead * (40 - r), tip - ahead * (12 - r * 0.5f) + across * (40 - r),
                                   tip - ahead * (12 - r * 0.5f) - across * (40 - r)}),
                          r);
  canvas.Fill(Union(arc, head), kWhite);
}

}  // namespace icons
