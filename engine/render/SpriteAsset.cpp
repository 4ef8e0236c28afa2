/*
 * Records the address of each living SpriteAsset, so that Of can tell whether a plain Sprite
 * pointer is one before it casts down.
 */
#include "engine/render/SpriteAsset.h"

#include <unordered_set>

namespace engine {
namespace {

std::unordered_set<const Sprite*>& LiveAssets() {
  static std::unordered_set<const Sprite*> live;
  return live;
}

}  // namespace

SpriteAsset::SpriteAsset() { LiveAssets().insert(this); }
SpriteAsset::~SpriteAsset() { LiveAssets().erase(this); }

const SpriteAsset* SpriteAsset::Of(const Sprite* sprite) {
  if (!sprite || !LiveAssets().contains(sprite)) return nullptr;
  return static_cast<const SpriteAsset*>(sprite);
}

}  // namespace engine
