/*
 * Connects content names to sprites and fonts, and registers one component type. The sprite loader
 * and a function-local static share one atlas, so SpriteAtlasPages reads the same pages that
 * lookups by name work on.
 */
#include "engine/render/RenderContent.h"

#include "engine/core/Assets.h"
#include "engine/core/ComponentType.h"
#include "engine/render/FontAsset.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {
namespace {

std::shared_ptr<SpriteAtlas>& CurrentAtlas() {
  static std::shared_ptr<SpriteAtlas> atlas;
  return atlas;
}

}  // namespace

void RegisterRenderContent() {
  // Handles are shared_ptr<const T>; typeid ignores the const, so these serve them.
  auto atlas = std::make_shared<SpriteAtlas>();
  // A repeated call puts a fresh atlas here, so pages are read from the new one from then on.
  CurrentAtlas() = atlas;
  Assets::RegisterLoader<Sprite>(
      [atlas](std::string_view name) -> std::shared_ptr<Sprite> { return atlas->Find(name); });
  Assets::RegisterLoader<Font>([](std::string_view name) -> std::shared_ptr<Font> { return FontAsset::Load(name); });
  ComponentRegistry::Register<PostProcessVolume>("PostProcessVolume");
}

std::vector<std::shared_ptr<Texture>> SpriteAtlasPages() {
  const std::shared_ptr<SpriteAtlas>& atlas = CurrentAtlas();
  // Before the first registration the pointer is null, which gives an empty list.
  return atlas ? atlas->pages() : std::vector<std::shared_ptr<Texture>>();
}

}  // namespace engine
