/*
 * Chooses between two quality presets after the first level load and applies the chosen one. The
 * load event leads either straight to a forced preset or through a delay and a sampling loop whose
 * average decides. Both ways end in the private SetQuality, which hands the parts of the preset to
 * the light, water, render scale and post-processing, skipping targets that are not assigned.
 */
#include "game/developer_utilities/PerfomanceOptimizator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tasks/TaskScheduler.h"
#include "game/core/GameC.h"

namespace Vellum::DeveloperUtilities {

void PerfomanceOptimizator::Start() {
  game = GameC::Instance();
  if (game) game->OnLevelLoaded.Subscribe(this, &PerfomanceOptimizator::OnLevelLoaded);
}

void PerfomanceOptimizator::OnDestroy() {
  if (game) game->OnLevelLoaded.Unsubscribe(this, &PerfomanceOptimizator::OnLevelLoaded);
}

void PerfomanceOptimizator::OnLevelLoaded(int /*levelNumber*/) {
  // Dropping the subscription on the first event keeps later level loads from measuring and
  // switching quality again.
  if (game) game->OnLevelLoaded.Unsubscribe(this, &PerfomanceOptimizator::OnLevelLoaded);
  switch (forcedQuality) {
    case ForcedQuality::High:
      engine::Log::Info("PerfomanceOptimizator - high quality set on the command line");
      SetHighQuality();
      return;
    case ForcedQuality::Low:
      engine::Log::Info("PerfomanceOptimizator - low quality set on the command line");
      SetLowQuality();
      return;
    case ForcedQuality::None: break;
  }
  engine::StartTask(*this, CheckPerfomanceRoutine());
}

engine::Routine PerfomanceOptimizator::CheckPerfomanceRoutine() {
  co_await engine::WaitForSecondsRealtime{calculaionDelay};
  co_await engine::StartTask(*this, CalculateAverageFramerateRoutine());
}

engine::Routine PerfomanceOptimizator::CalculateAverageFramerateRoutine() {
  std::vector<float> samples;
  float remaining = calculaionTime;
  while (remaining > 0.0f) {
    // The frame's time is taken off before the sample and the yield comes last, so a positive
    // calculaionTime gives at least one pass. With 0.25 and steady frames of 0.02 s the loop runs
    // 13 times.
    remaining -= engine::Time::unscaledDeltaTime();
    const float frameTime = engine::Time::smoothDeltaTime();
    // A zero smoothed time is skipped because it has no rate. The others are cut to whole frames
    // per second, so 0.016 s counts as 62.
    if (frameTime > 0.0f) samples.push_back(std::trunc(1.0f / frameTime));
    co_await engine::NextFrame{};
  }
  if (samples.empty()) {
    // An average over nothing would be no number at all; the high preset stays.
    engine::Log::Info(fmt::format(
        "PerfomanceOptimizator - no frame rate sampled (calculaionTime {}), keeping the high quality", calculaionTime));
    SetHighQuality();
    co_return;
  }
  double sum = 0.0;
  for (float sample : samples) sum += sample;
  const auto average = static_cast<float>(sum / static_cast<double>(samples.size()));
  engine::Log::Info(fmt::format("PerfomanceOptimizator - AverageFPS: {}", average));
  SetQuality(average);
}

void PerfomanceOptimizator::SetQuality(float averageFramerate) {
  // The comparison is strict: with the default of 50, an average of exactly 50 gets the low
  // preset.
  if (averageFramerate > requiredFPSHighQuality) {
    SetHighQuality();
  } else {
    SetLowQuality();
  }
}

void PerfomanceOptimizator::SetHighQuality() {
  SetQuality(highQualitySettings);
  engine::Log::Info("PerfomanceOptimizator - SetHighQuality");
}

void PerfomanceOptimizator::SetLowQuality() {
  SetQuality(lowQualitySettings);
  engine::Log::Info("PerfomanceOptimizator - SetLowQuality");
}

void PerfomanceOptimizator::SetQuality(const QualitySettingsData& qualitySettings) {
  SetShadows(qualitySettings.showShadows);
  SetWater(qualitySettings.waterMaterial);
  SetRenderSacle(qualitySettings.renderScale);
  SetPostProcessing(qualitySettings.enablePostProcessing);
}

void PerfomanceOptimizator::SetShadows(bool showShadows) {
  if (directionalLight)
    directionalLight->shadows = showShadows ? engine::LightShadows::Soft : engine::LightShadows::None;
}

void PerfomanceOptimizator::SetWater(const std::shared_ptr<engine::Material>& waterMaterial) {
  // A preset without a water material leaves the water as the level theme made it; taking the
  // missing material would make the water vanish.
  if (waterRenderer && waterMaterial) waterRenderer->material = waterMaterial;
}

void PerfomanceOptimizator::SetRenderSacle(float value) {
  if (universalRenderPipelineAsset) {
    engine::StartTask(*this, SetRenderScaleRoutine(universalRenderPipelineAsset->renderScale, value, 1.0f));
  }
}

void PerfomanceOptimizator::SetPostProcessing(bool enable) {
  if (postProcessingVolume) postProcessingVolume->SetEnabled(enable);
}

// Moves renderScale in a straight line over scaleTime unscaled seconds; scaleTime must not be
// zero, since the speed is its inverse. From 1.0 to 0.8, p = 0.5 gives 0.9.
engine::Routine PerfomanceOptimizator::SetRenderScaleRoutine(float fromScale, float toScale, float scaleTime) {
  float p = 0.0f;
  const float speed = 1.0f / scaleTime;
  for (;;) {
    p += speed * engine::Time::unscaledDeltaTime();
    if (universalRenderPipelineAsset) {
      universalRenderPipelineAsset->renderScale = fromScale + (toScale - fromScale) * std::clamp(p, 0.0f, 1.0f);
    }
    // Tested after the write, so the last step, with p clamped to 1, has already put the scale at
    // toScale.
    if (p >= 1.0f) co_return;
    co_await engine::NextFrame{};
  }
}

}  // namespace Vellum::DeveloperUtilities
