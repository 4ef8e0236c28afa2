// The renderer under a stress scene: a track, 10 units with 25 skinned ropes of 20 bones each,
// a sun with soft shadows, fog and a gradient sky, drawn offscreen at 540 x 960. The ropes wind
// around their units every frame, so every frame skins every visible rope.
//
//   build/bench/strandrush_bench --benchmark_filter=Render
//   taskset -c 0,1 build/bench/strandrush_bench --benchmark_filter=Render   (two cores)
// "fps" is frames per second; a frame is the world's step (bones moved, scene drawn) and the
// swap, and the GPU draws it while the next one is prepared, as in the game; "waited:1" instead
// waits for each frame's picture. BM_RenderStressSceneWithUi adds the game's screens on top:
// a HUD of sprites and labels, a world-space label above every unit, a particle trail behind
// every unit and a looping burst, with and without the image effects.

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/constants.hpp>
#include <sys/resource.h>

#include "bench/DrawingBench.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderContent.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Skinning.h"
#include "engine/render/TubeMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::GameObject;
using engine::Material;

constexpr int kUnits = 10;
constexpr int kRopesPerUnit = 25;
constexpr int kBonesPerRope = 20;
constexpr float kBoneSpacing = 0.35f;
constexpr float kRingRadius = 1.6f;  // 25 ropes of radius 0.2 side by side
// Every run times the same frames, however fast they are: one whole cycle of the units' run.
constexpr int kTimedFrames = 300;

std::shared_ptr<Material> Colour(float r, float g, float b) {
  auto m = std::make_shared<Material>();
  m->color = {r, g, b, 1.0f};
  return m;
}

struct Rope {
  std::vector<engine::Transform*> bones;
  float phase;
};

struct Unit {
  engine::Transform* body;
  glm::vec3 start;
  std::vector<Rope> ropes;
};

// The stress scene, built in the current world.
class StressScene {
 public:
  StressScene(engine::RenderSystem& render, engine::LightShadows shadows) {
    engine::GameObject& cam = GameObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0.0f, 9.0f, -14.0f});
    cam.transform().LookAt(glm::vec3(0.0f, 0.0f, 12.0f));
    cam.AddComponent<engine::Camera>();

    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun.AddComponent<engine::Light>().shadows = shadows;

    auto sky = std::make_shared<Material>();
    sky->shader = engine::MaterialShader::GradientSky;
    render.settings.skybox = sky;
    render.settings.fog = true;
    render.settings.fogColor = {0.75f, 0.85f, 0.95f, 1.0f};
    render.settings.fogStartDistance = 30.0f;
    render.settings.fogEndDistance = 120.0f;

    // The track: segments of road with low side walls and a few obstacles. As in the game's
    // levels, the road only receives shadows: nothing lies under it.
    const auto road = Colour(0.55f, 0.55f, 0.6f);
    const auto wall = Colour(0.9f, 0.5f, 0.2f);
    const auto obstacle = Colour(0.8f, 0.15f, 0.2f);
    for (int i = 0; i < 30; ++i) {
      const float z = -10.0f + i * 10.0f;
      Shape(engine::PrimitiveType::Cube, {0, -0.5f, z}, {10.0f, 1.0f, 10.0f}, road).castShadows = false;
      Shape(engine::PrimitiveType::Cube, {-5.25f, 0.25f, z}, {0.5f, 0.5f, 10.0f}, wall);
      Shape(engine::PrimitiveType::Cube, {5.25f, 0.25f, z}, {0.5f, 0.5f, 10.0f}, wall);
      if (i % 2 == 1)
        Shape(engine::PrimitiveType::Cylinder, {(i % 4 == 1 ? -2.5f : 2.5f), 1.0f, z}, {1, 1, 1}, obstacle);
    }

    engine::TubeMeshDesc tube;
    tube.boneCount = kBonesPerRope;
    tube.boneSpacing = kBoneSpacing;
    const std::shared_ptr<engine::Mesh> ropeMesh = engine::CreateTubeMesh(tube);
    std::vector<std::shared_ptr<Material>> ropeColours;
    for (int c = 0; c < 6; ++c) {
      ropeColours.push_back(Colour(0.3f + 0.12f * c, 0.9f - 0.13f * c, 0.2f + 0.1f * ((c * 3) % 6)));
    }
    for (int u = 0; u < kUnits; ++u) {
      Unit unit;
      unit.start = {(u % 3 - 1) * 3.0f, kRingRadius, 4.0f + u * 7.0f};
      GameObject& body = GameObject::Create("Unit");
      unit.body = &body.transform();
      auto& bodyRenderer = body.AddComponent<engine::MeshRenderer>();
      bodyRenderer.mesh = engine::PrimitiveMesh(engine::PrimitiveType::Sphere);
      bodyRenderer.material = Colour(0.95f, 0.85f, 0.3f);
      body.transform().SetLocalScale(glm::vec3(1.6f));
      for (int r = 0; r < kRopesPerUnit; ++r) {
        GameObject& ropeObject = GameObject::Create("Rope");
        auto& skinned = ropeObject.AddComponent<engine::SkinnedMeshRenderer>();
        skinned.mesh = ropeMesh;
        skinned.material = ropeColours[static_cast<std::size_t>((u + r) % 6)];
        Rope rope;
        rope.phase = static_cast<float>(r) / kRopesPerUnit * glm::two_pi<float>();
        for (int b = 0; b < kBonesPerRope; ++b) {
          GameObject& bone = GameObject::Create("Bone", &ropeObject.transform());
          skinned.bones.emplace_back(&bone.transform());
          rope.bones.push_back(&bone.transform());
        }
        unit.ropes.push_back(std::move(rope));
      }
      units_.push_back(std::move(unit));
    }
    Animate(0.0f);
  }

  // The units run forward and their ropes wind around them, as the trail of rope points does.
  void Animate(float t) {
    for (Unit& unit : units_) {
      const glm::vec3 centre =
          unit.start + glm::vec3(std::sin(t + unit.start.z) * 1.5f, 0.0f, std::fmod(t * 4.0f, 20.0f));
      unit.body->SetPosition(centre);
      for (Rope& rope : unit.ropes) {
        for (std::size_t b = 0; b < rope.bones.size(); ++b) {
          const float angle = rope.phase + t * 2.0f + static_cast<float>(b) * 0.15f;
          const glm::vec3 ring(std::cos(angle) * kRingRadius, std::sin(angle) * kRingRadius, 0.0f);
          rope.bones[b]->SetPosition(centre + ring - glm::vec3(0, 0, static_cast<float>(b) * kBoneSpacing));
        }
        for (std::size_t b = 0; b + 1 < rope.bones.size(); ++b) rope.bones[b]->LookAt(*rope.bones[b + 1]);
      }
    }
  }

  const std::vector<Unit>& units() const { return units_; }

 private:
  engine::MeshRenderer& Shape(engine::PrimitiveType type, const glm::vec3& p, const glm::vec3& s,
                              std::shared_ptr<Material> m) {
    GameObject& go = GameObject::Create("Track");
    go.transform().SetPosition(p);
    go.transform().SetLocalScale(s);
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.mesh = engine::PrimitiveMesh(type);
    r.material = std::move(m);
    return r;
  }

  std::vector<Unit> units_;
};

// CPU seconds used by every thread of the process (the game's and the software GPU's).
double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Times the stress scene's frames (see drawing_bench::TimeFrames), sets the counters every
// stress benchmark reports and returns the last frame's statistics.
const engine::RenderStats& TimeStressFrames(benchmark::State& state, drawing_bench::OffscreenWorld& screen,
                                            StressScene& scene, int warmUpFrames,
                                            drawing_bench::FrameWait wait = drawing_bench::FrameWait::Pipelined) {
  screen.WarmUp(warmUpFrames);
  const double cpuBefore = ProcessCpuSeconds();
  float t = 0.0f;
  drawing_bench::TimeFrames(state, screen, wait, [&] {
    t += 1.0f / 60.0f;
    scene.Animate(t);
  });
  const double cpuPerFrame = (ProcessCpuSeconds() - cpuBefore) / static_cast<double>(state.iterations());
  const engine::RenderStats& stats = screen.render().lastStats();
  // All threads' CPU per frame: what the frame costs in core time, whatever else runs.
  state.counters["cpuMsAllThreads"] = cpuPerFrame * 1000.0;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws"] = stats.drawCalls;
  return stats;
}

// range(0): render scale in percent; range(1): 1 for soft shadows, 0 for none.
void BM_RenderStressScene(benchmark::State& state) {
  drawing_bench::OffscreenWorld screen;
  if (!screen.ReadyFor(state)) return;
  screen.render().pipeline->renderScale = static_cast<float>(state.range(0)) / 100.0f;
  StressScene scene(screen.render(), state.range(1) ? engine::LightShadows::Soft : engine::LightShadows::None);
  const engine::RenderStats& stats = TimeStressFrames(state, screen, scene, 3);
  state.counters["triangles"] = stats.triangles;
  state.counters["skinnedVerts"] = stats.skinnedVertices;
}
BENCHMARK(BM_RenderStressScene)
    ->ArgNames({"scale", "shadows"})
    ->Args({100, 1})
    ->Args({75, 1})
    ->Args({100, 0})
    ->Args({50, 0})
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The game's screens over the stress scene: a HUD (coins, level bar, settings and sound
// buttons, a panel with a sliced frame and labels), a world-space count above every unit, a
// trail of particles behind every unit and a looping burst.
class GameScreens {
 public:
  explicit GameScreens(const std::vector<Unit>& units) {
    engine::RegisterRenderContent();
    font_ = engine::Assets::Load<const engine::Font>("DejaVuSans");
    GameObject& hud = GameObject::Create("HUD");
    hud.AddComponent<engine::RectTransform>();
    hud.AddComponent<engine::Canvas>().matchWidthOrHeight = 0.5f;
    engine::Transform& root = hud.transform();
    const char* icons[] = {"coin", "gear", "sound_on", "vibration_on", "star", "star", "star_empty"};
    for (int i = 0; i < 7; ++i) Icon(root, icons[i], {120.0f + 130.0f * static_cast<float>(i), 1800.0f}, 110.0f);
    for (int i = 0; i < 10; ++i) {
      Icon(root,
           i < 4    ? "level_passed"
           : i == 4 ? "level_current"
                    : "level_future",
           {135.0f + 90.0f * static_cast<float>(i), 1650.0f}, 70.0f);
    }
    engine::Image& panel = Icon(root, "panel", {540.0f, 300.0f}, 0.0f);
    panel.rectTransform().SetSizeDelta({900.0f, 360.0f});
    panel.imageType = engine::ImageType::Sliced;
    Label(root, "<b>Level 12</b>", {540.0f, 400.0f}, 80.0f);
    Label(root, "Coins: <color=#FFC800>1250</color>", {540.0f, 300.0f}, 60.0f);
    Label(root, "<i>Drag to steer</i>", {540.0f, 200.0f}, 50.0f);
    Label(root, "1250", {260.0f, 1800.0f}, 60.0f);
    for (const Unit& unit : units) {
      GameObject& label = GameObject::Create("Unit label", unit.body);
      auto& rt = label.AddComponent<engine::RectTransform>();
      label.AddComponent<engine::Canvas>().renderMode = engine::RenderMode::WorldSpace;
      rt.SetSizeDelta({200.0f, 80.0f});
      rt.SetLocalPosition({0.0f, 1.5f, 0.0f});
      rt.SetLocalScale(glm::vec3(0.01f));
      Label(rt, "25", {100.0f, 40.0f}, 60.0f).rectTransform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});

      auto& trail = GameObject::Create("Trail", unit.body).AddComponent<engine::ParticleSystem>();
      trail.looping = true;
      trail.rateOverTime = 30.0f;
      trail.spreadAngle = 60.0f;
      trail.startSpeedMin = 0.5f;
      trail.startSpeedMax = 1.5f;
      trail.startColor = {1.0f, 0.9f, 0.4f, 1.0f};
      trail.additive = true;
      auto& burst = GameObject::Create("Burst", unit.body).AddComponent<engine::ParticleSystem>();
      burst.looping = true;
      burst.bursts = {{0.0f, 20}};
      burst.spreadAngle = 180.0f;
      burst.gravityModifier = 0.5f;
      burst.startColor = {0.4f, 0.8f, 1.0f, 1.0f};
    }
  }

 private:
  engine::Image& Icon(engine::Transform& parent, const char* sprite, glm::vec2 at, float size) {
    return drawing_bench::AddImage(parent, sprite, at, glm::vec2(size));
  }
  engine::Text& Label(engine::Transform& parent, const char* text, glm::vec2 at, float size) {
    return drawing_bench::AddLabel(parent, font_, text, at, size);
  }

  engine::FontHandle font_;
};

// range(0): 1 with the volume's default effects (bloom and a vignette; its colour adjustments
// are neutral and left out), 2 with the game's own volume (no bloom, a light vignette and a
// little contrast, as in the main scene); range(1): render scale in percent;
// range(2): 1 for soft shadows, 0 for none; range(3): 1 to wait for each frame's picture.
void BM_RenderStressSceneWithUi(benchmark::State& state) {
  {
    drawing_bench::OffscreenWorld screen;
    if (!screen.ReadyFor(state)) return;
    screen.render().pipeline->renderScale = static_cast<float>(state.range(1)) / 100.0f;
    StressScene scene(screen.render(), state.range(2) ? engine::LightShadows::Soft : engine::LightShadows::None);
    GameScreens screens(scene.units());
    auto& volume = GameObject::Create("Volume").AddComponent<engine::PostProcessVolume>();
    volume.SetEnabled(state.range(0) != 0);
    if (state.range(0) == 2) {
      volume.profile.bloom.active = false;
      volume.profile.vignette.intensity = 0.15f;
      volume.profile.vignette.smoothness = 0.5f;
      volume.profile.colorAdjustments.contrast = 6.0f;
    }
    // Warm-up: the trails fill up.
    const engine::RenderStats& stats =
        TimeStressFrames(state, screen, scene, 30,
                         state.range(3) ? drawing_bench::FrameWait::EachFrame : drawing_bench::FrameWait::Pipelined);
    state.counters["uiBatches"] = stats.overlayBatches;
    state.counters["particles"] = stats.particles;
  }
  engine::Assets::Clear();
}
BENCHMARK(BM_RenderStressSceneWithUi)
    ->ArgNames({"post", "scale", "shadows", "waited"})
    ->Args({0, 100, 1, 0})
    ->Args({1, 100, 1, 0})
    ->Args({2, 100, 1, 0})
    ->Args({0, 100, 0, 0})
    ->Args({0, 100, 0, 1})
    ->Args({1, 100, 0, 0})
    ->Args({1, 50, 0, 0})
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The parts of a frame that run on the game's thread before any pixel: moving the 5000 bones
// (game work, in every frame of the real game too) and skinning the 250 ropes on the CPU.
void BM_RopeBonesAndSkinning(benchmark::State& state) {
  engine::World world;
  auto& render = world.AddSystem<engine::RenderSystem>(world);
  StressScene scene(render, engine::LightShadows::Soft);
  std::vector<engine::SkinnedMeshRenderer*> ropes = engine::FindObjectsOfType<engine::SkinnedMeshRenderer>();
  std::vector<glm::mat4> skin;
  std::vector<engine::PackedVertex> out(static_cast<std::size_t>(ropes.front()->mesh->vertexCount()));
  const bool skinOnly = state.range(0) == 1;
  float t = 0.0f;
  for (auto _ : state) {
    t += 1.0f / 60.0f;
    if (!skinOnly) scene.Animate(t);
    for (engine::SkinnedMeshRenderer* rope : ropes) {
      engine::ComputeSkinMatrices(*rope, skin);
      engine::SkinVertices(*rope->mesh, skin.data(), out.data());
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel(skinOnly ? "skinning only" : "bones moved, then skinning");
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(ropes.size()));
}
BENCHMARK(BM_RopeBonesAndSkinning)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
