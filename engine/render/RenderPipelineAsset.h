#pragma once
// RenderPipelineAsset: quality settings of the 3D image, shared as an asset so content and the
// automatic quality choice can name the one the world draws with. Content names one by its file,
// content/pipelines/<name>.json; SceneRenderSettings makes it the world's.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Field.h"
#include "engine/render/RendererFeature.h"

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
  /// Level of detail by size on screen: an object whose bounds span less than entry i of this
  /// list (as a share of the screen's height) draws its mesh's detail level i + 1. Shadows
  /// of skinned meshes always use their coarsest level.
  std::vector<float> lodScreenSizes{0.25f, 0.1f};
  /// The renderer's switchable features; null draws none.
  std::shared_ptr<ForwardRendererData> rendererData = ForwardRendererData::Default();

  /// Everything but the name and the renderer's features, by the names pipeline files use.
  void Fields(FieldVisitor& f) {
    f("renderScale", renderScale);
    f("shadowDistance", shadowDistance);
    f("shadowResolution", shadowResolution);
    f("lodScreenSizes", lodScreenSizes);
  }
};

}  // namespace engine
