// Loading a level scene as the game does, over the loaded main scene: reading and building the
// scene file and its templates, then the frame in which its objects wake and start. "Cold" is a
// fresh run's first load (every template read from its file); "warm" loads it again in the same
// world, as a replay does. Run with the level's build index (20, the largest, by default).

#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/PrefsStore.h"
#include "engine/registry/EngineComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Content.h"
#include "engine/scene/LayerTable.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/registry/GameComponents.h"

namespace {

// The app's systems with the null renderer and preferences in memory, and the main scene.
class MainSceneWorld {
 public:
  MainSceneWorld() {
    engine::Log::SetStderrEnabled(false);
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    engine::Content::SetRoot(std::filesystem::path(__FILE__).parent_path() / "../content");
    world.AddSystem<engine::TaskScheduler>(world);
    world.AddSystem<engine::TweenSystem>();
    world.AddSystem<engine::PhysicsSystem>();
    world.AddSystem<engine::RenderSystem>(world);
    auto& input = world.AddSystem<engine::InputService>();
    world.AddSystem<engine::EventSystem>(input);
    scenes = &world.AddSystem<engine::SceneManager>();
    world.AddSystem<engine::PrefsStore>();
    engine::LoadLayerNames();
    ok = scenes->LoadBuildList() && scenes->LoadScene(0);
    world.Step(1.0 / 60.0);
  }
  ~MainSceneWorld() { engine::Log::SetStderrEnabled(true); }

  // The level's load and its first frame; false when it did not load.
  bool LoadLevel(int buildIndex) {
    engine::Scene* level = scenes->LoadScene(buildIndex);
    world.Step(1.0 / 60.0);
    return level != nullptr;
  }
  void UnloadLevel(int buildIndex) {
    if (engine::Scene* level = scenes->GetSceneByBuildIndex(buildIndex)) scenes->UnloadSceneAsync(*level);
    world.Step(1.0 / 60.0);
    world.Step(1.0 / 60.0);
  }

  engine::World world;
  engine::SceneManager* scenes = nullptr;
  bool ok = false;
};

void BM_LevelLoadCold(benchmark::State& state) {
  const auto buildIndex = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<MainSceneWorld>();
    if (!run->ok) state.SkipWithError("the main scene did not load");
    state.ResumeTiming();
    if (!run->LoadLevel(buildIndex)) state.SkipWithError("the level did not load");
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LevelLoadCold)->Arg(20)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LevelLoadWarm(benchmark::State& state) {
  const auto buildIndex = static_cast<int>(state.range(0));
  MainSceneWorld run;
  if (!run.ok) state.SkipWithError("the main scene did not load");
  run.LoadLevel(buildIndex);
  run.UnloadLevel(buildIndex);
  for (auto _ : state) {
    if (!run.LoadLevel(buildIndex)) state.SkipWithError("the level did not load");
    state.PauseTiming();
    run.UnloadLevel(buildIndex);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LevelLoadWarm)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
