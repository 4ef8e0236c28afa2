#pragma once
// Style: the measures every icon shares, in pixels of a 256 x 256 sprite, so that strokes and
// rounding look the same across the set when the UI shows icons side by side.

#include "tools/icons/src/Colour.h"
#include "tools/icons/src/Geometry.h"

namespace icons::style {

inline constexpr float kSize = 256;
inline constexpr Vec2 kCentre{kSize / 2, kSize / 2};
/// Width of line icons (arcs, crosses, outlines).
inline constexpr float kStroke = 24;
/// Radius that softens the corners of filled shapes.
inline constexpr float kCorner = 10;
/// Gap cut around a slash that crosses out an icon.
inline constexpr float kSlashGap = 11;
/// Outline of the coloured sprites, dark enough to read on light and dark backgrounds.
inline constexpr Colour kInk = Hex(0x22253A);
inline constexpr float kInkWidth = 10;

}  // namespace icons::style
