#include "tools/icons/src/Icons.h"
#include "tools/icons/src/Style.h"

namespace icons {
namespace {

Shape Phone() {
  using namespace style;
  const Shape body = RoundedBox(kCentre, {42, 70}, 18);
  return Subtract(body, Grow(body, -kStroke * 0.85f));
}

}  // namespace

// A phone with zigzag buzz lines on both sides.
void DrawVibrationOn(Canvas& canvas) {
  using namespace style;
  const Shape buzz = Polyline({{54, 88}, {38, 108}, {54, 128}, {38, 148}, {54, 168}}, kStroke * 0.75f);
  canvas.Fill(Union(Phone(), Union(buzz, MirroredX(buzz, kCentre.x))), kWhite);
}

// The buzz lines give way to a slash across the still phone, with a gap cut around the slash so
// the two read apart at small sizes.
void DrawVibrationOff(Canvas& canvas) {
  using namespace style;
  const Vec2 from{72, 66};
  const Vec2 to{184, 190};
  canvas.Fill(Subtract(Phone(), Capsule(from, to, kStroke + 2 * kSlashGap)), kWhite);
  canvas.Fill(Capsule(from, to, kStroke), kWhite);
}

}  // namespace icons
