#include "tools/icons/src/Icons.h"
#include "tools/icons/src/Style.h"

namespace icons {
namespace {

// The set's star, centred by its bounding box: its top point is farther from the centre than its
// lower points are.
Shape RoundedStar() {
  using namespace style;
  constexpr float kOuter = 102;
  const Vec2 centre{kCentre.x, kCentre.y + (kOuter - kOuter * 0.809f) * 0.5f};
  return Star(centre, kOuter, kOuter * 0.5f, kCorner);
}

}  // namespace

void DrawStar(Canvas& canvas) { canvas.Fill(RoundedStar(), kWhite); }

void DrawStarEmpty(Canvas& canvas) {
  const Shape star = RoundedStar();
  canvas.Fill(Subtract(star, Grow(star, -style::kStroke)), kWhite);
}

}  // namespace icons
