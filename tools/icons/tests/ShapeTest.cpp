// Distances of the shape primitives and combinators at points whose answer is known by hand.

#include <string>

#include <gtest/gtest.h>

#include "tools/icons/src/Shape.h"

namespace icons {
namespace {

struct DistanceCase {
  std::string what;
  Shape shape;
  Vec2 point;
  float distance;
};

// A concave outline (an L) so the inside test has to get the notch right.
Shape LShape() { return Polygon({{0, 0}, {40, 0}, {40, 10}, {10, 10}, {10, 40}, {0, 40}}); }

TEST(ShapeTest, DistancesMatchGeometry) {
  const Shape box = RoundedBox({50, 50}, {30, 20}, 10);
  const std::vector<DistanceCase> cases = {
      {"circle centre", Circle({10, 20}, 5), {10, 20}, -5},
      {"circle outside", Circle({10, 20}, 5), {10, 28}, 3},
      {"box side", box, {50, 25}, 5},
      {"box inside", box, {50, 40}, -10},
      // The rounded corner's arc is centred at (70, 60) with radius 10.
      {"box corner", box, {70 + 6, 60 + 8}, 0},
      {"box beyond corner", box, {70 + 12, 60 + 16}, 10},
      {"polygon notch is outside", LShape(), {30, 30}, 20},
      {"polygon arm is inside", LShape(), {5, 30}, -5},
      {"polygon wider arm", LShape(), {30, 4}, -4},
      // Rounding softens the tips without pulling them in.
      {"star tip", Star({0, 0}, 50, 25, 5), {0, -50}, 0},
      {"beyond a lower tip", Star({0, 0}, 50, 25, 5), Direction(-90 + 144) * 60, 10},
      {"capsule side", Capsule({0, 0}, {100, 0}, 20), {50, 25}, 15},
      {"capsule round cap", Capsule({0, 0}, {100, 0}, 20), {-30, 40}, 40},
      // Clockwise on screen from 0 (right) to 90 (down): the lower right quarter.
      {"arc on its middle", Arc({0, 0}, 50, 0, 90, 10), {35.3553f, 35.3553f}, -5},
      {"arc off its end", Arc({0, 0}, 50, 0, 90, 10), {50, -20}, 15},
      {"arc across the wrap", Arc({0, 0}, 50, -45, 45, 10), {60, 0}, 5},
      {"arc missing quarter", Arc({0, 0}, 50, -45, 45, 10), {-50, 0}, Length({50 + 35.355f, 35.355f}) - 5},
      {"polyline joint", Polyline({{0, 0}, {50, 0}, {50, 50}}, 10), {60, -10}, Length({10, 10}) - 5},
      {"union takes the nearer", Union(Circle({0, 0}, 10), Circle({30, 0}, 10)), {15, 0}, 5},
      {"subtract carves a hole", Subtract(Circle({0, 0}, 20), Circle({0, 0}, 10)), {0, 0}, 10},
      {"grow", Grow(Circle({0, 0}, 10), 4), {20, 0}, 6},
      {"outline band", Outline(Circle({0, 0}, 20), 6), {0, 20}, -3},
      {"rotated clockwise", Rotated(Circle({20, 0}, 2), {0, 0}, 90), {0, 20}, -2},
      {"mirrored", MirroredX(Circle({10, 0}, 2), 50), {90, 0}, -2},
  };
  for (const DistanceCase& c : cases) {
    EXPECT_NEAR(c.shape(c.point), c.distance, 1e-3f) << c.what;
  }
}

TEST(ShapeTest, SmoothUnionFillsTheConcaveCornerOnly) {
  const Shape a = Capsule({0, 0}, {100, 0}, 20);
  const Shape b = Capsule({0, 0}, {0, 100}, 20);
  const Shape hard = Union(a, b);
  const Shape smooth = SmoothUnion(a, b, 12);
  // In the corner between the two bars the fillet adds material...
  EXPECT_GT(hard({14, 14}), 0);
  EXPECT_LT(smooth({14, 14}), hard({14, 14}));
  // ...and far from the corner the edge stays where it was.
  EXPECT_NEAR(smooth({80, 10}), hard({80, 10}), 1e-4f);
}

}  // namespace
}  // namespace icons
