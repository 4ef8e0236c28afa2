#include "tools/icons/src/Icons.h"
#include "tools/icons/src/Style.h"

namespace icons {

// A right-pointing triangle, placed between its centroid and the middle of its box, where it looks
// centred.
void DrawPlay(Canvas& canvas) {
  using namespace style;
  constexpr float kRound = 16;
  const Vec2 c = kCentre;
  canvas.Fill(Grow(Polygon({c + Vec2{-54, -72}, c + Vec2{80, 0}, c + Vec2{-54, 72}}), kRound), kWhite);
}

}  // namespace icons
