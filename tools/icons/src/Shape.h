#pragma once
// Shape: a signed distance field in sprite pixels (negative inside, zero on the edge), and the
// primitives and combinators the icons are built from. Distances are exact for the primitives;
// the boolean combinators keep the sign exact and the distance a close bound near the edge,
// which is all that edge anti-aliasing needs.

#include <functional>
#include <vector>

#include "tools/icons/src/Geometry.h"

namespace icons {

using Shape = std::function<float(Vec2)>;

/// Disc of radius r around centre.
Shape Circle(Vec2 centre, float r);
/// Rectangle with half extents half and corners rounded by radius (radius <= the smaller half).
Shape RoundedBox(Vec2 centre, Vec2 half, float radius);
/// Closed polygon through the points (either winding; self-intersections fill even-odd).
Shape Polygon(std::vector<Vec2> points);
/// Five-pointed star, point up, with tips at radius outer and notches at radius inner, both
/// softened by rounding (the tips still reach outer).
Shape Star(Vec2 centre, float outer, float inner, float rounding);
/// Line from a to b of the given width with round caps.
Shape Capsule(Vec2 a, Vec2 b, float width);
/// Open line through the points of the given width, with round joins and caps.
Shape Polyline(std::vector<Vec2> points, float width);
/// Circular arc of radius r from angle `from` clockwise to angle `to` (degrees), stroked with the
/// given width and round caps.
Shape Arc(Vec2 centre, float r, float from, float to, float width);

/// Inside either shape.
Shape Union(Shape a, Shape b);
/// Union whose concave corners are filleted over about `blend` pixels.
Shape SmoothUnion(Shape a, Shape b, float blend);
/// Inside a and outside b.
Shape Subtract(Shape a, Shape b);
/// The shape grown outward by amount (rounding its convex corners); negative shrinks it.
Shape Grow(Shape s, float amount);
/// A band of the given width centred on the shape's edge.
Shape Outline(Shape s, float width);
/// The shape turned about centre by degrees, clockwise on screen.
Shape Rotated(Shape s, Vec2 centre, float degrees);
/// The shape mirrored across the vertical line x = axis.
Shape MirroredX(Shape s, float axis);

}  // namespace icons
