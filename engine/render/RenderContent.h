#pragma once
// Makes the renderer's content types known: the sprite and font loaders (so content fields can
// name "coin" or "DejaVuSans"; sprites come from one SpriteAtlas) and the component types
// ParticleSystem and PostProcessVolume.

#include <memory>
#include <vector>

namespace engine {

class Texture;

/// Safe to call more than once; loaders registered again forget what they had loaded.
void RegisterRenderContent();
/// The pages of the sprite atlas the loader serves (none before its first sprite).
std::vector<std::shared_ptr<Texture>> SpriteAtlasPages();

}  // namespace engine
