/*
 * Builds distance functions as closures that own copies of their parameters. Primitives measure
 * the distance to a point, line or outline, and combinators wrap other shapes and adjust either
 * the point passed in or the distance returned. Nothing is computed per pixel until the finished
 * shape is called.
 */
#include "tools/icons/src/Shape.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace icons {
namespace {

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = p - a;
  const Vec2 ba = b - a;
  const float len2 = Dot(ba, ba);
  // Clamping to 0..1 picks the nearer end for points beyond the segment, which is what makes caps
  // round. A zero-length segment acts as a point.
  const float h = len2 > 0 ? std::clamp(Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
  return Length(pa - ba * h);
}

// Degrees of p around centre in [0, 360), clockwise on screen from the +x axis.
float AngleOf(Vec2 p, Vec2 centre) {
  // atan2 gives -180 to 180; straight up is -90 and becomes 270.
  const float deg = std::atan2(p.y - centre.y, p.x - centre.x) * 180.0f / std::numbers::pi_v<float>;
  return deg < 0 ? deg + 360.0f : deg;
}

}  // namespace

Shape Circle(Vec2 centre, float r) {
  return [=](Vec2 p) { return Length(p - centre) - r; };
}

Shape RoundedBox(Vec2 centre, Vec2 half, float radius) {
  return [=](Vec2 p) {
    // Measured from the box shrunk by radius. With half 50 x 30 and radius 10, the point 50 right
    // of the centre gives q = (10, -20), length 10, minus 10: on the edge.
    const Vec2 q{std::abs(p.x - centre.x) - half.x + radius, std::abs(p.y - centre.y) - half.y + radius};
    const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  };
}

Shape Polygon(std::vector<Vec2> points) {
  return [pts = std::move(points)](Vec2 p) {
    float best = 1e30f;
    bool inside = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const Vec2 a = pts[j];
      const Vec2 b = pts[i];
      best = std::min(best, SegmentDistance(p, a, b));
      // Even-odd crossing test of a ray towards +x.
      if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
    }
    return inside ? -best : best;
  };
}

Shape Star(Vec2 centre, float outer, float inner, float rounding) {
  std::vector<Vec2> points;
  for (int i = 0; i < 10; ++i) {
    // Drawn smaller by rounding, then grown back: outer 100 with rounding 10 puts the points at 90
    // and the finished tips at 100.
    const float radius = (i % 2 == 0 ? outer : inner) - rounding;
    points.push_back(centre + Direction(-90.0f + 36.0f * static_cast<float>(i)) * radius);
  }
  return Grow(Polygon(std::move(points)), rounding);
}

Shape Capsule(Vec2 a, Vec2 b, float width) {
  return [=](Vec2 p) { return SegmentDistance(p, a, b) - width * 0.5f; };
}

Shape Polyline(std::vector<Vec2> points, float width) {
  return [pts = std::move(points), width](Vec2 p) {
    float best = 1e30f;
    for (std::size_t i = 1; i < pts.size(); ++i) best = std::min(best, SegmentDistance(p, pts[i - 1], pts[i]));
    return best - width * 0.5f;
  };
}

Shape Arc(Vec2 centre, float r, float from, float to, float width) {
  float span = std::fmod(to - from, 360.0f);
  // Going from 300 to 60 gives -240, hence a span of 120 through 0. Equal angles give a full
  // circle.
  if (span <= 0) span += 360.0f;
  const float start = std::fmod(std::fmod(from, 360.0f) + 360.0f, 360.0f);
  const Vec2 endA = centre + Direction(from) * r;
  const Vec2 endB = centre + Direction(to) * r;
  return [=](Vec2 p) {
    // Angle travelled clockwise from the start: with start 300, a point at 10 is 70 along. Beyond
    // the span, the nearer end point supplies the round cap.
    const float along = std::fmod(AngleOf(p, centre) - start + 360.0f, 360.0f);
    const float d = along <= span ? std::abs(Length(p - centre) - r) : std::min(Length(p - endA), Length(p - endB));
    return d - width * 0.5f;
  };
}

Shape Union(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::min(a(p), b(p)); };
}

Shape SmoothUnion(Shape a, Shape b, float blend) {
  return [a = std::move(a), b = std::move(b), blend](Vec2 p) {
    const float da = a(p);
    const float db = b(p);
    // h is 1 where both distances match and 0 once they differ by blend, leaving a plain union.
    // With both at 0 and blend 8 the result is -2, which fills the corner. blend must be above
    // zero.
    const float h = std::max(blend - std::abs(da - db), 0.0f) / blend;
    return std::min(da, db) - h * h * blend * 0.25f;
  };
}

Shape Subtract(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), -b(p)); };
}

Shape Grow(Shape s, float amount) {
  return [s = std::move(s), amount](Vec2 p) { return s(p) - amount; };
}

Shape Outline(Shape s, float width) {
  return [s = std::move(s), width](Vec2 p) { return std::abs(s(p)) - width * 0.5f; };
}

Shape Rotated(Shape s, Vec2 centre, float degrees) {
  const float c = std::cos(Radians(degrees));
  const float sn = std::sin(Radians(degrees));
  return [s = std::move(s), centre, c, sn](Vec2 p) {
    // The point is turned the opposite way and looked up in the unturned shape, which makes the
    // shape appear turned clockwise.
    const Vec2 d = p - centre;
    return s(centre + Vec2{d.x * c + d.y * sn, -d.x * sn + d.y * c});
  };
}

Shape MirroredX(Shape s, float axis) {
  return [s = std::move(s), axis](Vec2 p) { return s({2 * axis - p.x, p.y}); };
}

}  // namespace icons
