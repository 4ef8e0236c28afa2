#include <utility>

#include "tools/icons/src/Icons.h"
#include "tools/icons/src/Style.h"

namespace icons {
namespace {

constexpr float kTilt = -10;      // degrees, leaning the hand a little to the left
constexpr Vec2 kPivot{150, 200};  // the hand is turned about its wrist
constexpr float kFingerGap = 3;   // half the ink line between the parts

constexpr float kFingerX = 100;
constexpr float kIndexWidth = 44;
constexpr float kIndexTop = 22;  // the fingertip, before the tilt

Shape Tilted(Shape s) { return Rotated(std::move(s), kPivot, kTilt); }

}  // namespace

Vec2 HandFingertip() { return Rotate({kFingerX, kIndexTop}, kPivot, kTilt); }

// A white pointing hand with a dark outline, index finger up: the tutorial's "drag to steer".
void DrawHand(Canvas& canvas) {
  using namespace style;
  const Shape index = Tilted(Capsule({kFingerX, kIndexTop + kIndexWidth / 2}, {kFingerX, 160}, kIndexWidth));
  const Shape middle = Tilted(Capsule({143, 112}, {143, 170}, 42));
  const Shape ring = Tilted(Capsule({184, 122}, {184, 170}, 40));
  const Shape little = Tilted(Capsule({220, 140}, {220, 176}, 34));
  const Shape palm = Tilted(RoundedBox({156, 190}, {78, 44}, 40));
  const Shape thumb = Tilted(Capsule({64, 150}, {96, 200}, 40));
  const Shape fingers = Union(Union(index, middle), Union(ring, little));
  const Shape hand = Union(Union(fingers, palm), thumb);
  canvas.Fill(Grow(hand, kInkWidth), kInk);
  // Each part is drawn a little smaller than its outline, so lines appear where parts only touch.
  canvas.Fill(Grow(Union(palm, index), -kFingerGap), kWhite);
  for (const Shape& finger : {middle, ring, little}) canvas.Fill(Grow(finger, -kFingerGap), kWhite);
  canvas.Fill(Grow(thumb, -kFingerGap), kWhite);
}

}  // namespace icons
