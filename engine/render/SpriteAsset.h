#pragma once
// SpriteAsset: a UI sprite with its pixels: an area of an atlas page (see SpriteAtlas), its
// 9-slice border and its pivot. Sprites made in code as plain engine::Sprite values have no
// pixels and draw as plain rectangles.

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Sprite.h"

namespace engine {

class Texture;

struct SpriteAsset final : Sprite {
  /// The page the sprite is packed into (or a texture of its own).
  std::shared_ptr<Texture> texture;
  /// The sprite's area on the texture: lower left and upper right texture coordinates.
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{1.0f};
  /// 9-slice border in pixels: left, bottom, right, top.
  glm::vec4 border{0.0f};
  /// The artwork's own reference point (the hand's fingertip), as a fraction of the sprite from
  /// its lower left. Images do not use it: an image fills its rectangle, which its RectTransform
  /// places, turns and scales about the RectTransform's pivot.
  glm::vec2 pivot{0.5f};

  SpriteAsset();
  ~SpriteAsset();
  SpriteAsset(const SpriteAsset&) = delete;
  SpriteAsset& operator=(const SpriteAsset&) = delete;

  /// The asset behind a sprite handle, or null for a sprite without pixels.
  static const SpriteAsset* Of(const Sprite* sprite);
  /// A point of the sprite (0…1 from its lower left) as a coordinate on its texture.
  glm::vec2 TextureUv(glm::vec2 local) const { return uvMin + local * (uvMax - uvMin); }
};

}  // namespace engine
