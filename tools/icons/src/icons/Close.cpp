/*
 * Fills two crossing capsules as one white shape; with their round ends they span 54 to 202 on
 * both axes.
 */
#include "tools/icons/src/Icons.h"
#include "tools/icons/src/Style.h"

namespace icons {

void DrawClose(Canvas& canvas) {
  using namespace style;
  constexpr float kReach = 62;
  const Shape a = Capsule(kCentre - Vec2{kReach, kReach}, kCentre + Vec2{kReach, kReach}, kStroke);
  const Shape b = Capsule(kCentre + Vec2{-kReach, kReach}, kCentre + Vec2{kReach, -kReach}, kStroke);
  canvas.Fill(Union(a, b), kWhite);
}

}  // namespace icons
