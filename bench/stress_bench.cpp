// The stress level (content/scenes/bench/stress.json) a frame at a time, headless, as the app
// plays it: 11 units of 25 ropes on 20-point trails, churning a rope each every 60 frames, over
// 300 counting triggers, the player steered by a scripted finger. The counters give each frame
// stage's milliseconds, so a change shows where it landed.
//
// Also the piece of it that costs most in physics on its own: lost ropes flying off as jointed
// physics copies, about 22 in the air at once (11 a second, each for 2 seconds).

#include <algorithm>
#include <deque>

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>

#include "app/MainScene.h"
#include "app/Options.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Screen.h"
#include "engine/registry/EngineComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Content.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/LayerTable.h"
#include "engine/scene/Templates.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/GameC.h"
#include "game/registry/GameComponents.h"
#include "game/ropes/VisualsRope.h"
#include "game/units/Player.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void UseGameContent() {
  if (engine::Content::root().empty() || !std::filesystem::exists(engine::Content::root() / "build.json")) {
    engine::Content::SetRoot(engine::FindContentFolder());
  }
}

void BM_StressLevelFrame(benchmark::State& state) {
  engine::World world;
  engine::Random::InitState(1);
  app::RegisterComponents();
  UseGameContent();
  engine::Screen::SetSizeInternal(540, 960, false);
  app::AddGameSystems(world);
  world.AddSystem<engine::PrefsStore>();  // in memory
  world.AddSystem<engine::RenderSystem>(world);
  app::Options options;
  options.headless = true;
  options.scene = "bench/stress";
  if (!app::LoadMainScene(world, options)) {
    state.SkipWithError("the main scene did not load");
    return;
  }
  auto running = [] {
    Player* player = GameC::Instance() ? GameC::Instance()->Player() : nullptr;
    return player && player->CanMove();
  };
  for (int i = 0; i < 600 && !running(); ++i) world.Step(kFrame);
  if (!running()) {
    state.SkipWithError("the stress level did not start");
    return;
  }
  for (int i = 0; i < 60; ++i) world.Step(kFrame);  // warm-up, as --stats leaves out

  world.SetTimingStages(true);
  engine::FrameStageTimes sums;
  for (auto _ : state) {
    world.Step(kFrame);
    const engine::FrameStageTimes& t = world.lastFrameTimes();
    for (std::size_t i = 0; i < engine::kFrameStageCount; ++i) sums.stages[i] += t.stages[i];
  }
  for (std::size_t i = 0; i < engine::kFrameStageCount; ++i) {
    const std::string name(engine::FrameStageName(static_cast<engine::FrameStage>(i)));
    state.counters[name + "_ms"] = benchmark::Counter(sums.stages[i] * 1e3, benchmark::Counter::kAvgIterations);
  }
}
BENCHMARK(BM_StressLevelFrame)->Unit(benchmark::kMicrosecond);

void BM_ThrownRopesInFlight(benchmark::State& state) {
  engine::World world;
  engine::Random::InitState(1);
  engine::RegisterEngineComponents();
  RegisterGameComponents();
  UseGameContent();
  engine::LoadLayerNames();
  world.AddSystem<engine::TaskScheduler>(world);
  world.AddSystem<engine::TweenSystem>();
  world.AddSystem<engine::PhysicsSystem>();
  auto& track = engine::GameObject::Create("Track");
  track.SetLayer(10);
  track.transform().SetPosition({0, -0.5f, 0});
  track.AddComponent<engine::BoxCollider>().SetSize({10, 1, 400});
  engine::GameObject* thrown = engine::Templates::Find("thrown_rope");
  engine::GameObject* rope = engine::Templates::Find("rope");
  if (!thrown || !rope) {
    state.SkipWithError("the thrown_rope and rope templates are missing");
    return;
  }
  std::vector<engine::Ref<engine::Transform>> pose;
  for (int i = 0; i < 20; ++i) {
    pose.emplace_back(&engine::GameObject::Create("bone").transform());
    pose.back()->SetPosition({0.0f, 1.6f, -0.5f * static_cast<float>(i)});
  }
  std::deque<engine::GameObject*> inFlight;
  const auto inTheAir = static_cast<std::size_t>(state.range(0));
  const auto passes = static_cast<int>(state.range(1));  // -1: the template's
  int frame = 0;
  // One new rope every few frames, the oldest going, so `inTheAir` fly at every moment.
  auto churn = [&] {
    if (inFlight.size() >= inTheAir) {
      engine::Destroy(*inFlight.front());
      inFlight.pop_front();
    }
    engine::GameObject& copy = engine::Instantiate(*thrown);
    if (passes >= 0) {
      for (auto* joint : copy.GetComponentsInChildren<engine::ConfigurableJoint>()) joint->SetSolverIterations(passes);
    }
    copy.GetComponent<VisualsRope>()->Init(nullptr, pose);
    inFlight.push_back(&copy);
  };
  // How far the chain gives: the longest gap between neighbouring bones, against their rest 0.5.
  double stretch = 0.0;
  auto measure = [&] {
    for (engine::GameObject* flying : inFlight) {
      const auto& bones = flying->GetComponent<VisualsRope>()->bones;
      for (std::size_t i = 1; i < bones.size(); ++i) {
        const float gap = glm::distance(bones[i]->transform().position(), bones[i - 1]->transform().position());
        stretch = std::max(stretch, static_cast<double>(gap) / 0.5 - 1.0);
      }
    }
  };
  const int every = std::max(1, 120 / static_cast<int>(inTheAir));
  for (; frame < 240; ++frame) {
    if (frame % every == 0) churn();
    world.Step(kFrame);
  }
  for (auto _ : state) {
    if (++frame % every == 0) {
      state.PauseTiming();
      churn();
      state.ResumeTiming();
    }
    world.Step(kFrame);
  }
  for (int i = 0; i < 240; ++i, ++frame) {  // untimed: how the chains held
    if (frame % every == 0) churn();
    world.Step(kFrame);
    measure();
  }
  state.counters["ropes"] = static_cast<double>(inFlight.size());
  state.counters["stretch"] = stretch;
}
// The thrown rope template's own joint passes (5), then the world's six: what the passes cost and
// how much the chains give for it (stretch: the worst gap over its rest length, 6 to 9 % either way).
BENCHMARK(BM_ThrownRopesInFlight)->Args({22, -1})->Args({22, 6})->Unit(benchmark::kMicrosecond);

}  // namespace
