#pragma once
// SceneRenderSettings: how a scene file sets the world's look. When it wakes it copies its
// values into the world's RenderSettings (sky, ambient light, shadow colour, fog) and, when a
// pipeline is named, makes that the world's pipeline asset. Later changes (a level theme, the
// quality choice) go to the world's settings directly; this component does not hold them.
//
//   {"type": "SceneRenderSettings", "skybox": "sky_day", "fog": true, "fogColor": "#CDEFFF",
//    "pipeline": "default"}

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/RenderPipelineAsset.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class SceneRenderSettings final : public Component {
 public:
  RenderSettings settings;
  /// Null keeps the world's pipeline.
  std::shared_ptr<RenderPipelineAsset> pipeline;

  void Awake() override;
  void Fields(FieldVisitor& f) override {
    settings.Fields(f);
    f("pipeline", pipeline);
  }
};

}  // namespace engine
