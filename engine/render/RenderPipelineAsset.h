#pragma once
// RenderPipelineAsset: quality settings of the 3D image, shared as an asset so content and the
// automatic quality choice can name the one the world draws with.

#include <string>

namespace engine {

struct RenderPipelineAsset {
  std::string name = "Default";
  /// The 3D image is drawn at this fraction of the screen's resolution and scaled up to it;
  /// clamped to 0.1…2 when drawn.
  float renderScale = 1.0f;
  /// Shadows are drawn up to this distance from the camera.
  float shadowDistance = 40.0f;
  /// Width and height of the shadow map, in texels.
  int shadowResolution = 1024;
};

}  // namespace engine
