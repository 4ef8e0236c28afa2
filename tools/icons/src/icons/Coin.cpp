/*
 * Paints a coin in layers from back to front, so the order of the fills matters: ink disc, shaded
 * rim and face, engraving, then translucent highlights.
 */
#include <algorithm>

#include "tools/icons/src/Icons.h"
#include "tools/icons/src/Style.h"

namespace icons {
namespace {

constexpr Colour kRimTop = Hex(0xF4B42A);
constexpr Colour kRimBottom = Hex(0xC97A0A);
constexpr Colour kFaceTop = Hex(0xFFE066);
constexpr Colour kFaceBottom = Hex(0xFFB81C);
constexpr Colour kEngraving = Hex(0xE39A12);

// Vertical gradient between two colours over the rows top..bottom.
Paint Vertical(Colour top, Colour bottom, float y0, float y1) {
  return [=](Vec2 p) { return Mix(top, bottom, std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

}  // namespace

void DrawCoin(Canvas& canvas) {
  using namespace style;
  const Vec2 c = kCentre;
  constexpr float kRim = 112;
  constexpr float kFace = 90;
  // The rim disc of radius 107 covers all but the outer 10 pixels of this 117 one, leaving an ink
  // line centred on kRim.
  canvas.Fill(Circle(c, kRim + kInkWidth * 0.5f), kInk);
  canvas.Fill(Circle(c, kRim - kInkWidth * 0.5f), Vertical(kRimTop, kRimBottom, c.y - kRim, c.y + kRim));
  canvas.Fill(Circle(c, kFace), Vertical(kFaceTop, kFaceBottom, c.y - kFace, c.y + kFace));
  canvas.Fill(Outline(Circle(c, kFace - 14), 6), kEngraving);
  canvas.Fill(Star(c + Vec2{0, 5}, 46, 22, 5), kEngraving);
  // Shine on the upper left of the face and the rim.
  canvas.Fill(Arc(c, kFace - 28, 200, 245, 12), Faded(kWhite, 0.85f));
  // Sits 13 degrees past the arc's end, about 14 pixels at radius 62, so some 2 pixels stay clear
  // between their round ends.
  canvas.Fill(Circle(c + Direction(258) * (kFace - 28), 6), Faded(kWhite, 0.85f));
  canvas.Fill(Arc(c, kRim - 11, 205, 250, 7), Faded(kWhite, 0.6f));
}

}  // namespace icons
