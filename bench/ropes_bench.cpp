// Costs of the rope trails: the ring rebuild at every change of the rope count, and a frame of
// rings turning, the path walk and bone following for a level full of units.

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/DrawingBench.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/registry/EngineComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TubeMesh.h"
#include "engine/scene/Templates.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/GameC.h"
#include "game/registry/GameComponents.h"
#include "game/ropes/RopePoint.h"
#include "game/ropes/RopeScript.h"
#include "game/ropes/RopeSimulation.h"
#include "game/units/Movement.h"
#include "game/units/Unit.h"

namespace {

// Allocations are counted while `counting` is set, to show that a rebuild allocates nothing.
std::atomic<bool> counting{false};
std::atomic<long long> allocations{0};

}  // namespace

// The replacements pair malloc with free; GCC cannot see that they are the program's own pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// A movement that lets its unit run but moves nothing: the benchmark places the units itself
// and needs no physics for ground rays.
class StillMovement final : public Movement {
 public:
  void Update() override {}
};

// Units with the shipped rope and rope point templates, their trails without colliders (the
// physics of the trail's triggers is not rope work).
class RopeLevel {
 public:
  RopeLevel(int unitCount, int ropes) : ownWorld_(std::make_unique<engine::World>()), world_(*ownWorld_) {
    Build(unitCount, ropes);
  }
  /// In a world made elsewhere (one that draws, say).
  RopeLevel(engine::World& world, int unitCount, int ropes) : world_(world) { Build(unitCount, ropes); }
  /// Moves the units as Frame does, without stepping the world.
  void MoveUnits() {
    ++frame_;
    for (std::size_t u = 0; u < units_.size(); ++u) {
      engine::Transform& t = units_[u]->transform();
      glm::vec3 p = t.position();
      p.z += 0.1f;
      p.x = (static_cast<float>(u % 3) - 1.0f) * 3.0f + std::sin(static_cast<float>(frame_) * 0.05f + u) * 1.5f;
      t.SetPosition(p);
    }
  }

  /// Every unit runs forward and sways from side to side, as steered players do.
  void Frame() {
    MoveUnits();
    world_.Step(1.0 / 60.0);
  }

  RopeSimulation& simulation(std::size_t i) { return *simulations_[i]; }
  std::size_t count() const { return simulations_.size(); }

 private:
  void Build(int unitCount, int ropes) {
    world_.AddSystem<engine::TaskScheduler>(world_);
    world_.AddSystem<engine::TweenSystem>();
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    engine::GameObject::Create("GameC").AddComponent<GameC>().SetEnabled(false);
    auto* rope = engine::Templates::Find("rope")->GetComponent<RopeScript>();
    auto* point = engine::Templates::Find("rope_point")->GetComponent<RopePoint>();
    for (int u = 0; u < unitCount; ++u) {
      engine::GameObject& go = engine::GameObject::Create("Unit");
      go.SetActive(false);
      go.transform().SetPosition({(u % 3 - 1) * 3.0f, 1.6f, u * 6.0f});
      auto& movement = go.AddComponent<StillMovement>();
      auto& simulation = go.AddComponent<RopeSimulation>();
      simulation.ropeTemplate = rope;
      simulation.ropePointTemplate = point;
      simulation.pointsParent = &engine::GameObject::Create("Points", &go.transform()).transform();
      simulation.pointsWithColliderCount = 0;
      simulation.pointsRotationSpeed = 90.0f;
      simulation.pointsRotationOffset = 8.0f;
      auto& unit = go.AddComponent<Unit>();
      unit.startLevel = ropes;
      unit.movement = &movement;
      unit.ropeSimulation = &simulation;
      go.SetActive(true);
      units_.push_back(&unit);
      movements_.push_back(&movement);
      simulations_.push_back(&simulation);
    }
    world_.Step(1.0 / 60.0);
    for (Movement* m : movements_) m->EnableMove();
  }

  std::unique_ptr<engine::World> ownWorld_;  // none when the level lives in another world
  engine::World& world_;
  std::vector<Unit*> units_;
  std::vector<Movement*> movements_;
  std::vector<RopeSimulation*> simulations_;
  long long frame_ = 0;
};

// One ring rebuild of a whole trail (every point's ring for every rope, all ropes rebound), as
// every gain and loss makes: the rope count changes between range(0) and one less each time.
void BM_RingRebuild(benchmark::State& state) {
  RopeLevel level(1, static_cast<int>(state.range(0)));
  RopeSimulation& simulation = level.simulation(0);
  const std::vector<engine::Ref<RopeScript>> all = simulation.ropes;
  const std::vector<engine::Ref<RopeScript>> fewer(all.begin(), all.end() - 1);
  bool full = false;
  allocations = 0;
  counting = true;
  for (auto _ : state) {
    full = !full;
    for (auto& point : simulation.followPoints) point->SetRopesCount(full ? all : fewer);
  }
  counting = false;
  state.counters["allocsPerRebuild"] = static_cast<double>(allocations.load()) /
                                       static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["slots"] = static_cast<double>(simulation.followPoints.size() * all.size());
}
BENCHMARK(BM_RingRebuild)->Arg(25)->Arg(5)->Unit(benchmark::kMicrosecond);

// A frame of rope work for range(0) units with range(1) ropes each: rings turning, the path
// recorded and walked, the points placed, every bone following its slot. Steady state: the
// paths have been trimmed to the trails' length.
void BM_RopeTrailFrame(benchmark::State& state) {
  RopeLevel level(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (int i = 0; i < 240; ++i) level.Frame();
  for (auto _ : state) level.Frame();
  state.counters["pathLength"] = static_cast<double>(level.simulation(0).path.size());
}
BENCHMARK(BM_RopeTrailFrame)
    ->ArgNames({"units", "ropes"})
    ->Args({11, 25})
    ->Args({1, 25})
    ->Args({11, 1})
    ->Unit(benchmark::kMicrosecond);

// Drawing a level's worth of rope trails at the phone's size: range(0) units with range(1) ropes
// each, the camera following the middle unit as the game's does, a soft-shadowed sun. range(2)
// picks the rope mesh: 0 the shipped one (content/meshes/rope.json); 1 a tube of 8 sides and 1
// ring per bone, far ropes as ribbons from the second coarser level; 2 the first shipped tube,
// 12 sides and 2 rings per bone, ribbons from the first coarser level; 3 8 sides and 1 ring,
// ribbons from the first. Frames are pipelined as the game runs them.
void BM_RopeTrailDrawing(benchmark::State& state) {
  drawing_bench::OffscreenWorld screen;
  if (!screen.ReadyFor(state)) return;
  {
    engine::World& world = screen.world();
    engine::GameObject& cam = engine::GameObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<engine::Camera>().fieldOfView = 75.0f;
    engine::GameObject& sun = engine::GameObject::Create("Sun");
    sun.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun.AddComponent<engine::Light>().shadows = engine::LightShadows::Soft;
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    if (state.range(2) != 0) {
      // Variants of the shipped tube, to see what its cost follows.
      engine::TubeMeshDesc tube;
      tube.boneCount = 20;
      tube.boneSpacing = 0.5f;
      tube.sides = state.range(2) == 2 ? 12 : 8;
      tube.ringsPerBone = state.range(2) == 2 ? 2 : 1;
      tube.ribbonFromLevel = state.range(2) == 1 ? 2 : 1;
      engine::Templates::Find("rope")->GetComponent<engine::SkinnedMeshRenderer>()->mesh = engine::CreateTubeMesh(tube);
    }
    RopeLevel level(world, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    engine::Transform& camera = cam.transform();
    auto follow = [&] {
      level.MoveUnits();
      const glm::vec3 at = level.simulation(level.count() / 2).transform().position();
      camera.SetPosition(at + glm::vec3(0.0f, 9.0f, -12.0f));
      camera.LookAt(at + glm::vec3(0.0f, 0.0f, 8.0f));
    };
    for (int i = 0; i < 120; ++i) {
      follow();
      screen.Frame();
    }
    screen.WaitForPictures();
    drawing_bench::TimeFrames(state, screen, drawing_bench::FrameWait::Pipelined, follow);
    const engine::RenderStats& stats = screen.render().lastStats();
    state.counters["draws"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["skinnedVerts"] = stats.skinnedVertices;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  }
  engine::Assets::Clear();
}
BENCHMARK(BM_RopeTrailDrawing)
    ->ArgNames({"units", "ropes", "mesh"})
    ->Args({11, 0, 0})
    ->Args({11, 1, 0})
    ->Args({11, 25, 0})
    ->Args({11, 25, 1})
    ->Args({11, 25, 2})
    ->Args({11, 25, 3})
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
