#include <algorithm>

#include "tools/icons/src/Icons.h"
#include "tools/icons/src/Style.h"

namespace icons {
namespace {

constexpr float kMarkerRadius = 72;
constexpr float kCurrentRadius = 96;

}  // namespace

void DrawLevelPassed(Canvas& canvas) { canvas.Fill(Circle(style::kCentre, kMarkerRadius), kWhite); }

void DrawLevelFuture(Canvas& canvas) {
  const Shape disc = Circle(style::kCentre, kMarkerRadius);
  canvas.Fill(Subtract(disc, Grow(disc, -style::kStroke)), kWhite);
}

void DrawLevelCurrent(Canvas& canvas) {
  // A halo that fades out before the sprite's edge, under a larger disc.
  canvas.Wash([](Vec2 p) {
    const float t = std::clamp((Length(p - style::kCentre) - kCurrentRadius) / (124 - kCurrentRadius), 0.0f, 1.0f);
    return Faded(kWhite, 0.45f * (1 - t) * (1 - t));
  });
  canvas.Fill(Circle(style::kCentre, kCurrentRadius), kWhite);
}

}  // namespace icons
