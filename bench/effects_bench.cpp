// The image effects on their own, over a plain lit scene at the phone's size: what each costs
// on top of the frame, to measure work on them.
//
//   taskset -c 0,1 build/bench/strandrush_bench --benchmark_filter=ImageEffects
// "effects:0" is the frame alone; compare the others with it.

#include <benchmark/benchmark.h>

#include "bench/DrawingBench.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderPipelineAsset.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererFeature.h"

namespace {

using engine::GameObject;

// Times the same small lit scene under one choice of image effects per run, so that the runs
// differ only in the effects. The value is the benchmark's argument and also the index into
// kEffectNames, so the two must keep the same order, and kNone and kOutline must stay first and
// last for the range at the end to cover them all. Each run builds a fresh offscreen world,
// switches the effects on, draws a few untimed frames and then times the rest.
enum Effects { kNone, kVignette, kBloom, kBloomVignetteAdjust, kOutline };
constexpr const char* kEffectNames[] = {"none", "vignette", "bloom", "bloom, vignette, colour adjustments", "outline"};

// Fills the current world, so an OffscreenWorld must exist before this is called.
void PlainScene() {
  GameObject& cam = GameObject::Create("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition({0.0f, 6.0f, -10.0f});
  cam.transform().LookAt(glm::vec3(0.0f, 0.0f, 6.0f));
  auto& camera = cam.AddComponent<engine::Camera>();
  camera.clearFlags = engine::CameraClearFlags::SolidColor;
  camera.backgroundColor = {0.2f, 0.3f, 0.5f, 1.0f};
  GameObject& sun = GameObject::Create("Sun");
  sun.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
  sun.AddComponent<engine::Light>();
  // All twelve boxes share this one material.
  auto box = std::make_shared<engine::Material>();
  box->color = {1.0f, 0.95f, 0.8f, 1.0f};  // bright enough to glow
  for (int i = 0; i < 12; ++i) {
    GameObject& go = GameObject::Create("Box");
    // Four columns centred on x = 0 and three rows going away from the camera: box 6 is in column
    // 2 of row 1, at x = 1.25 and z = 4.
    go.transform().SetPosition({static_cast<float>(i % 4) * 2.5f - 3.75f, 0.5f, static_cast<float>(i / 4) * 4.0f});
    auto& renderer = go.AddComponent<engine::MeshRenderer>();
    renderer.mesh = engine::PrimitiveMesh(engine::PrimitiveType::Cube);
    renderer.material = box;
  }
}

// range(0): which effects (see Effects).
void BM_ImageEffects(benchmark::State& state) {
  {
    drawing_bench::OffscreenWorld screen;
    if (!screen.ReadyFor(state)) return;
    PlainScene();
    const auto effects = static_cast<Effects>(state.range(0));
    auto& volume = GameObject::Create("Volume").AddComponent<engine::PostProcessVolume>();
    // The outline is a feature of the renderer, not of the volume, so the volume is off for it as
    // well as for the bare frame.
    volume.SetEnabled(effects != kNone && effects != kOutline);
    engine::PostProcessProfile& profile = volume.profile;
    profile.bloom.active = effects == kBloom || effects == kBloomVignetteAdjust;
    profile.vignette.active = effects == kVignette || effects == kBloomVignetteAdjust;
    profile.colorAdjustments.saturation = effects == kBloomVignetteAdjust ? 20.0f : 0.0f;
    // Set in every run, off as well as on, so the outline shows only in its own run.
    screen.render().pipeline->rendererData->Get<engine::OutlineFeature>()->isActive = effects == kOutline;
    // Frames outside the timing, so that first-time work is not counted as the cost of an effect.
    screen.WarmUp(3);
    drawing_bench::TimeFrames(state, screen, drawing_bench::FrameWait::Pipelined, [] {});
    // A rate counter is divided by the elapsed time: 120 frames in half a second show as 240 fps.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = screen.render().lastStats().drawCalls;
    state.SetLabel(kEffectNames[effects]);
  }
  // The block above has ended, so the world and its window are gone before the assets are cleared.
  engine::Assets::Clear();
}
// Real time is used because CPU time would leave out waiting for the GPU. The fixed count gives
// every effect the same 120 frames, so the runs compare directly.
BENCHMARK(BM_ImageEffects)
    ->ArgName("effects")
    ->DenseRange(kNone, kOutline)
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
