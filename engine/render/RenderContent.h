#pragma once
// Makes the renderer's content types known: the sprite and font loaders (so content fields can
// name "coin" or "DejaVuSans"; sprites come from one SpriteAtlas) and the component types
// ParticleSystem and PostProcessVolume.

namespace engine {

/// Safe to call more than once; loaders registered again forget what they had loaded.
void RegisterRenderContent();

}  // namespace engine
