/*
 * Checks how a quality preset is picked from the measured frame rate and applied to a light, a
 * post-processing volume, a water renderer and a pipeline asset. The first level-loaded event
 * starts a short delay, then a sampling period whose average decides between the high and low
 * presets. Shadows, water and post-processing switch at once, while the render scale eases over
 * one second of real time. The tests raise the event on the game controller and then step the
 * world at a fixed rate, so the average is known beforehand.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tasks/TaskScheduler.h"
#include "game/core/GameC.h"
#include "game/developer_utilities/PerfomanceOptimizator.h"
#include "tests/support/WorldFixture.h"

namespace {

using namespace Vellum::DeveloperUtilities;

// The optimizator with every target, a game controller whose level-loaded event the test raises,
// and frames stepped at a chosen rate.
class PerfomanceOptimizatorTest : public testing_support::WorldFixture {
 protected:
  PerfomanceOptimizatorTest() {
    world.AddSystem<engine::TaskScheduler>(world);
    world.AddSystem<engine::RenderSystem>(world);
    game = &engine::GameObject::Create("GameC").AddComponent<GameC>();
    light = &engine::GameObject::Create("Sun").AddComponent<engine::Light>();
    // Hard shadows match neither IsLow nor IsHigh, so neither can hold until a preset has really
    // been applied.
    light->shadows = engine::LightShadows::Hard;
    volume = &engine::GameObject::Create("Post").AddComponent<engine::PostProcessVolume>();
    water = &engine::GameObject::Create("Water").AddComponent<engine::MeshRenderer>();
    pipeline = std::make_shared<engine::RenderPipelineAsset>();
    pipeline->renderScale = 1.0f;

    engine::GameObject& host = engine::GameObject::Create("Quality");
    // The host stays inactive while the component is filled in, so it first wakes with its targets
    // and presets in place.
    host.SetActive(false);
    optimizator = &host.AddComponent<PerfomanceOptimizator>();
    optimizator->directionalLight = light;
    optimizator->postProcessingVolume = volume;
    optimizator->waterRenderer = water;
    optimizator->universalRenderPipelineAsset = pipeline;
    // The presets differ in every field, so a value left over from the other one shows up in the
    // checks.
    optimizator->highQualitySettings = {1.0f, true, highWater, true};
    optimizator->lowQualitySettings = {0.6f, false, lowWater, false};
    host.SetActive(true);
    Step();  // everything starts
  }

  void StepAt(double fps, double seconds) {
    // The added 0.5 rounds to the nearest frame instead of cutting off: 0.4 s at 30 a second gives
    // 12 frames even if the product comes out as 11.999.
    const int frames = static_cast<int>(seconds * fps + 0.5);
    for (int i = 0; i < frames; ++i) world.Step(1.0 / fps);
  }

  // Not the opposite of IsHigh: a preset applied only in part makes both false. The render scale
  // is left out because it is still easing when the other values have changed.
  bool IsLow() const {
    return light->shadows == engine::LightShadows::None && water->material == lowWater && !volume->enabled();
  }
  bool IsHigh() const {
    return light->shadows == engine::LightShadows::Soft && water->material == highWater && volume->enabled();
  }

  engine::LogCapture log;
  GameC* game = nullptr;
  engine::Light* light = nullptr;
  engine::PostProcessVolume* volume = nullptr;
  engine::MeshRenderer* water = nullptr;
  std::shared_ptr<engine::RenderPipelineAsset> pipeline;
  std::shared_ptr<engine::Material> highWater = std::make_shared<engine::Material>();
  std::shared_ptr<engine::Material> lowWater = std::make_shared<engine::Material>();
  PerfomanceOptimizator* optimizator = nullptr;
};

TEST_F(PerfomanceOptimizatorTest, TheAverageMustBeatTheRequiredRateForTheHighPreset) {
  struct Case {
    float average;
    bool high;
  };
  // The comparison is strict: an average of exactly 50 still gets the low preset, and 50.5 is the
  // first case here to get the high one.
  for (const Case& c : {Case{50.0f, false}, Case{50.5f, true}, Case{12.0f, false}, Case{120.0f, true}}) {
    log.Clear();
    optimizator->SetQuality(c.average);
    EXPECT_EQ(IsHigh(), c.high) << c.average;
    EXPECT_EQ(IsLow(), !c.high) << c.average;
    EXPECT_TRUE(
        log.Contains(c.high ? "PerfomanceOptimizator - SetHighQuality" : "PerfomanceOptimizator - SetLowQuality"))
        << c.average;
  }
}

TEST_F(PerfomanceOptimizatorTest, ThirtyFramesASecondGiveTheLowPresetEasedOverOneRealSecond) {
  game->OnLevelLoaded.Invoke(1);
  // The log line must be missing after 0.4 s and present after 0.8 s, so the delay and the
  // sampling together have to end between those two times.
  StepAt(30, 0.4);
  EXPECT_FALSE(log.Contains("AverageFPS")) << "the delay runs first";
  StepAt(30, 0.4);
  EXPECT_TRUE(log.Contains("PerfomanceOptimizator - AverageFPS: 30")) << log.Text();
  EXPECT_TRUE(IsLow());
  EXPECT_LT(pipeline->renderScale, 1.0f) << "the first step is taken at once";
  // Going from 1.0 to 0.6 in one second is about 0.013 a frame at 30 frames a second, so only the
  // first few steps can have been taken by now.
  EXPECT_GT(pipeline->renderScale, 0.9f);

  // The ease runs in real time: a paused game does not stop it.
  engine::Time::SetTimeScale(0.0f);
  StepAt(30, 0.5);
  // Half of the 0.4 drop gives 1.0 - 0.2 = 0.8. The tolerance covers about two frames, since the
  // ease began shortly before the pause.
  EXPECT_NEAR(pipeline->renderScale, 0.8f, 0.03f) << "half-way after half a second";
  StepAt(30, 0.5);
  EXPECT_FLOAT_EQ(pipeline->renderScale, 0.6f) << "exactly the preset's value at the end";
  // The time scale is global, so it is put back for whatever runs next.
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(PerfomanceOptimizatorTest, OnlyTheFirstLevelLoadSamples) {
  game->OnLevelLoaded.Invoke(1);
  StepAt(60, 2.0);
  EXPECT_EQ(log.Count("AverageFPS"), 1);
  EXPECT_TRUE(IsHigh());
  // Neither a new level number nor a repeated one starts another sampling.
  game->OnLevelLoaded.Invoke(2);
  game->OnLevelLoaded.Invoke(1);
  StepAt(60, 2.0);
  EXPECT_EQ(log.Count("AverageFPS"), 1);
  EXPECT_EQ(log.Count("SetHighQuality"), 1);
}

TEST_F(PerfomanceOptimizatorTest, MissingTargetsAreSkippedAndTheRestApplies) {
  // The test keeps its own pointer to the asset, so it can show that the scale stays at 1.0 once
  // the component has lost it.
  optimizator->universalRenderPipelineAsset = nullptr;
  game->OnLevelLoaded.Invoke(1);
  StepAt(30, 1.0);
  EXPECT_TRUE(IsLow());
  EXPECT_TRUE(log.Contains("AverageFPS"));
  EXPECT_TRUE(log.Contains("SetLowQuality"));
  EXPECT_FLOAT_EQ(pipeline->renderScale, 1.0f);

  optimizator->directionalLight = nullptr;
  optimizator->waterRenderer = nullptr;
  optimizator->postProcessingVolume = nullptr;
  log.Clear();
  optimizator->SetHighQuality();  // nothing left to change, and no complaint
  // The light, water and volume still exist but the component no longer refers to them, so they
  // keep the low values set earlier.
  EXPECT_TRUE(IsLow());
  EXPECT_FALSE(log.Contains("", engine::LogLevel::Error)) << log.Text();
}

TEST_F(PerfomanceOptimizatorTest, APresetWithoutWaterLeavesTheThemesWater) {
  // A third material, different from both presets' water, so any write to the renderer would be
  // noticed.
  const auto themed = std::make_shared<engine::Material>();
  water->material = themed;
  optimizator->lowQualitySettings.waterMaterial = nullptr;
  optimizator->SetLowQuality();
  EXPECT_EQ(water->material, themed);
  // IsLow cannot be used here because it also demands the low water material, so the shadows are
  // checked on their own.
  EXPECT_EQ(light->shadows, engine::LightShadows::None) << "the rest of the preset applies";
}

TEST_F(PerfomanceOptimizatorTest, WithoutASamplingTimeTheHighPresetStaysAndTheLogSaysWhy) {
  // With no time to sample there is no average to judge. Thirty frames a second would otherwise
  // have led to the low preset.
  optimizator->calculaionTime = 0.0f;
  game->OnLevelLoaded.Invoke(1);
  StepAt(30, 1.0);
  EXPECT_FALSE(log.Contains("AverageFPS"));
  EXPECT_TRUE(log.Contains("no frame rate sampled")) << log.Text();
  EXPECT_TRUE(IsHigh());
}

TEST_F(PerfomanceOptimizatorTest, AForcedPresetIsAppliedAtTheLoadWithoutSampling) {
  optimizator->forcedQuality = ForcedQuality::Low;
  game->OnLevelLoaded.Invoke(1);
  // Checked before any frame is stepped: the forced preset is applied inside the event itself.
  EXPECT_TRUE(IsLow());
  // Sixty frames a second would earn the high preset if sampling still ran, so staying low shows
  // that it did not.
  StepAt(60, 2.0);
  EXPECT_FALSE(log.Contains("AverageFPS"));
  EXPECT_TRUE(IsLow()) << "a fast device does not undo it";
  EXPECT_FLOAT_EQ(pipeline->renderScale, 0.6f);
}

}  // namespace
