#pragma once
// Geometry: the 2D vector maths of the icon rasteriser. Sprite space has its origin at the top
// left corner, x to the right, y down, in pixels; angles are degrees, clockwise on screen.

#include <algorithm>
#include <cmath>
#include <numbers>

namespace icons {

struct Vec2 {
  float x = 0;
  float y = 0;
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
constexpr Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }

/// Dot product.
constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
/// Euclidean length.
inline float Length(Vec2 a) { return std::sqrt(Dot(a, a)); }
/// Degrees to radians.
constexpr float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }
/// The unit vector at that angle (0 = right, 90 = down).
inline Vec2 Direction(float degrees) { return {std::cos(Radians(degrees)), std::sin(Radians(degrees))}; }
/// Turns p about centre by degrees, clockwise on screen.
inline Vec2 Rotate(Vec2 p, Vec2 centre, float degrees) {
  const Vec2 d = p - centre;
  const float c = std::cos(Radians(degrees));
  const float s = std::sin(Radians(degrees));
  return centre + Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
}

}  // namespace icons
