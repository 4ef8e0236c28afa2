#include "tools/icons/src/Icons.h"
#include "tools/icons/src/Style.h"

namespace icons {

// A right-pointing triangle, placed by its centroid so it looks centred.
void DrawPlay(Canvas& canvas) {
  using namespace style;
  constexpr float kRound = 16;
  const Vec2 c = kCentre;
  canvas.Fill(Grow(Polygon({c + Vec2{-46, -72}, c + Vec2{88, 0}, c + Vec2{-46, 72}}), kRound), kWhite);
}

}  // namespace icons
