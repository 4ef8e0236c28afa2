#pragma once
// SpriteList: every sprite the generator makes, with what the game needs to know about it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/icons/src/Canvas.h"

namespace icons {

/// Pixels from each edge of the sprite that a 9-slice keeps unstretched.
struct NineSliceBorder {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct SpriteDef {
  std::string name;  // also the file name without ".png"
  int size = 256;    // square, in pixels
  std::function<void(Canvas&)> draw;
  bool tintable = true;      // white and greys only, meant to take the colour of a UI tint
  bool fillsCanvas = false;  // meant to reach the sprite's edge (no transparent margin)
  std::optional<NineSliceBorder> border;
  std::optional<Vec2> pivot;  // 0..1, from the bottom left, like screen positions
};

/// The whole set, in the order of the contact sheet.
const std::vector<SpriteDef>& Sprites();

struct RenderedSprite {
  const SpriteDef* def;
  Image image;
};

/// Draws one sprite.
RenderedSprite Render(const SpriteDef& def);

}  // namespace icons
