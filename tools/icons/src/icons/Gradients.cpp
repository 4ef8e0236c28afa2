#include <algorithm>

#include "tools/icons/src/Icons.h"

namespace icons {
namespace {

float Smoothstep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Distance from the sprite's centre in half-widths: 1 at the middle of an edge.
float Radius(const Canvas& canvas, Vec2 p) {
  const Vec2 centre{static_cast<float>(canvas.width()) / 2, static_cast<float>(canvas.height()) / 2};
  return Length(p - centre) / centre.x;
}

}  // namespace

// White at the centre, fading to nothing at the edge: a glow under a highlighted item.
void DrawGlow(Canvas& canvas) {
  canvas.Wash([&](Vec2 p) {
    const float r = std::min(Radius(canvas, p) * 128.0f / 126.0f, 1.0f);
    const float t = 1 - r * r;
    return Faded(kWhite, t * t);
  });
}

// Clear in the middle and dense towards the corners, for stretching over the whole screen.
void DrawVignette(Canvas& canvas) {
  canvas.Wash([&](Vec2 p) { return Faded(kWhite, Smoothstep(0.55f, 1.41f, Radius(canvas, p))); });
}

}  // namespace icons
