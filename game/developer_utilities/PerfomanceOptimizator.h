#pragma once
// PerfomanceOptimizator: picks the rendering quality once per run from the frame rate the
// device reaches. After the first level has loaded it waits a moment, samples the frame rate
// for a short time and applies the high preset when the average beats requiredFPSHighQuality,
// else the low one. A preset forced from the command line is applied instead of sampling.

#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderPipelineAsset.h"
#include "engine/render/Renderer.h"
#include "engine/tasks/Routine.h"
#include "game/developer_utilities/QualitySettingsData.h"

class GameC;

namespace Vellum::DeveloperUtilities {

enum class ForcedQuality { None, High, Low };

class PerfomanceOptimizator final : public engine::Component {
 public:
  engine::Ref<engine::Light> directionalLight;
  std::shared_ptr<engine::RenderPipelineAsset> universalRenderPipelineAsset;
  engine::Ref<engine::PostProcessVolume> postProcessingVolume;
  engine::Ref<engine::Renderer> waterRenderer;
  float calculaionDelay = 0.5f;  ///< real seconds after the level load before sampling
  float calculaionTime = 0.25f;  ///< real seconds of sampling
  float requiredFPSHighQuality = 50.0f;
  QualitySettingsData lowQualitySettings;
  QualitySettingsData highQualitySettings;

  /// Set by the command line before the first level loads; not content.
  ForcedQuality forcedQuality = ForcedQuality::None;

  void Start() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& f) override {
    f("directionalLight", directionalLight);
    f("universalRenderPipelineAsset", universalRenderPipelineAsset);
    f("postProcessingVolume", postProcessingVolume);
    f("waterRenderer", waterRenderer);
    f("calculaionDelay", calculaionDelay);
    f("calculaionTime", calculaionTime);
    f("requiredFPSHighQuality", requiredFPSHighQuality);
    f("lowQualitySettings", lowQualitySettings);
    f("highQualitySettings", highQualitySettings);
  }

  /// The high preset when the average beats requiredFPSHighQuality, else the low one.
  void SetQuality(float averageFramerate);
  void SetHighQuality();
  void SetLowQuality();

 private:
  void OnLevelLoaded(int levelNumber);
  engine::Routine CheckPerfomanceRoutine();
  engine::Routine CalculateAverageFramerateRoutine();
  engine::Routine SetRenderScaleRoutine(float fromScale, float toScale, float scaleTime);
  void SetQuality(const QualitySettingsData& qualitySettings);
  void SetShadows(bool showShadows);
  void SetWater(const std::shared_ptr<engine::Material>& waterMaterial);
  void SetRenderSacle(float value);
  void SetPostProcessing(bool enable);

  engine::Ref<GameC> game;
};

}  // namespace Vellum::DeveloperUtilities
