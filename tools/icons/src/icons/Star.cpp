#include <vector>

#include "tools/icons/src/Icons.h"
#include "tools/icons/src/Style.h"

namespace icons {
namespace {

// Five-pointed star with softened points, centred by its bounding box.
Shape RoundedStar() {
  using namespace style;
  const float outer = 102;
  const float inner = outer * 0.5f;
  const float rounding = kCorner;
  // The star's top point is higher above its centre than its lower points are below it.
  const Vec2 centre{kCentre.x, kCentre.y + (outer - outer * 0.809f) * 0.5f};
  std::vector<Vec2> points;
  for (int i = 0; i < 10; ++i) {
    const float radius = (i % 2 == 0 ? outer : inner) - rounding;
    points.push_back(centre + Direction(-90.0f + 36.0f * static_cast<float>(i)) * radius);
  }
  return Grow(Polygon(std::move(points)), rounding);
}

}  // namespace

void DrawStar(Canvas& canvas) { canvas.Fill(RoundedStar(), kWhite); }

void DrawStarEmpty(Canvas& canvas) {
  const Shape star = RoundedStar();
  canvas.Fill(Subtract(star, Grow(star, -style::kStroke)), kWhite);
}

}  // namespace icons
