#include "tools/icons/src/Icons.h"
#include "tools/icons/src/Style.h"

namespace icons {
namespace {

constexpr Vec2 kFocus{112, 128};  // where the sound leaves the speaker

// A speaker facing right.
Shape Speaker() {
  using namespace style;
  const float r = kCorner;
  return Grow(
      Polygon(
          {{48 + r, 102 + r}, {82, 102 + r}, {122 - r, 64 + r}, {122 - r, 192 - r}, {82, 154 - r}, {48 + r, 154 - r}}),
      r);
}

}  // namespace

void DrawSoundOn(Canvas& canvas) {
  using namespace style;
  const Shape waves = Union(Arc(kFocus, 46, -48, 48, kStroke), Arc(kFocus, 86, -48, 48, kStroke));
  canvas.Fill(Union(Speaker(), waves), kWhite);
}

// The waves give way to a cross: the speaker is silent.
void DrawSoundOff(Canvas& canvas) {
  using namespace style;
  constexpr Vec2 kCross{176, 128};
  constexpr float kReach = 24;
  const Shape cross = Union(Capsule(kCross - Vec2{kReach, kReach}, kCross + Vec2{kReach, kReach}, kStroke),
                            Capsule(kCross + Vec2{-kReach, kReach}, kCross + Vec2{kReach, -kReach}, kStroke));
  canvas.Fill(Union(Speaker(), cross), kWhite);
}

}  // namespace icons
