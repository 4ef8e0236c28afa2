#pragma once
// Colour: straight (not premultiplied) RGBA in 0..1, the form every paint is given in.

#include <cstdint>

namespace icons {

struct Colour {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 0;
};

/// A colour from 0xRRGGBB and an alpha in 0..1.
constexpr Colour Hex(std::uint32_t rgb, float alpha = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

/// Linear blend from a (t = 0) to b (t = 1), every channel including alpha.
constexpr Colour Mix(Colour a, Colour b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

/// The same colour with its alpha multiplied by factor.
constexpr Colour Faded(Colour c, float factor) { return {c.r, c.g, c.b, c.a * factor}; }

inline constexpr Colour kWhite{1, 1, 1, 1};

}  // namespace icons
