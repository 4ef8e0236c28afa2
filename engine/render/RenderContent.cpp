#include "engine/render/RenderContent.h"

#include "engine/core/Assets.h"
#include "engine/core/ComponentType.h"
#include "engine/render/FontAsset.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {

void RegisterRenderContent() {
  // Handles are shared_ptr<const T>; typeid ignores the const, so these serve them.
  auto atlas = std::make_shared<SpriteAtlas>();
  Assets::RegisterLoader<Sprite>(
      [atlas](std::string_view name) -> std::shared_ptr<Sprite> { return atlas->Find(name); });
  Assets::RegisterLoader<Font>([](std::string_view name) -> std::shared_ptr<Font> { return FontAsset::Load(name); });
  ComponentRegistry::Register<PostProcessVolume>("PostProcessVolume");
}

}  // namespace engine
