#include "engine/render/RenderContent.h"

#include "engine/core/Assets.h"
#include "engine/core/ComponentType.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/FontAsset.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/SpriteAsset.h"

namespace engine {

void RegisterRenderContent() {
  // Handles are shared_ptr<const T>; typeid ignores the const, so these serve them.
  Assets::RegisterLoader<Sprite>(
      [](std::string_view name) -> std::shared_ptr<Sprite> { return SpriteAsset::Load(name); });
  Assets::RegisterLoader<Font>([](std::string_view name) -> std::shared_ptr<Font> { return FontAsset::Load(name); });
  ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
  ComponentRegistry::Register<PostProcessVolume>("PostProcessVolume");
}

}  // namespace engine
