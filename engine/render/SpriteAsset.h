#pragma once
// SpriteAsset: a UI sprite with its pixels. The sprite loader reads content/sprites/sprites.json
// (file, size, 9-slice border and pivot of each sprite) and the PNG files it names. Sprites made
// in code as plain engine::Sprite values have no pixels and draw as plain rectangles.

#include <memory>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/ui/Sprite.h"

namespace engine {

class Texture;

struct SpriteAsset final : Sprite {
  std::shared_ptr<Texture> texture;
  /// 9-slice border in pixels: left, bottom, right, top.
  glm::vec4 border{0.0f};
  glm::vec2 pivot{0.5f};

  SpriteAsset();
  ~SpriteAsset();
  SpriteAsset(const SpriteAsset&) = delete;
  SpriteAsset& operator=(const SpriteAsset&) = delete;

  /// The asset behind a sprite handle, or null for a sprite without pixels.
  static const SpriteAsset* Of(const Sprite* sprite);
  /// The sprite of that name from the manifest; null, with an error, when it is missing or its
  /// file cannot be read.
  static std::shared_ptr<SpriteAsset> Load(std::string_view name);
};

/// A white texel, for images without a sprite, underlines and the caret.
const std::shared_ptr<Texture>& WhiteTexture();

}  // namespace engine
