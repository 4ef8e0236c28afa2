// Confetti on the win screen: one frame of simulating and of building the triangles of particles
// drawn on a canvas, for the win screen's 120 pieces and for a much heavier effect.
//
//   build/bench/strandrush_bench --benchmark_filter=CanvasParticles

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/particles/CanvasParticles.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleGeometry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

/// A canvas effect with `count` live, turning, falling paper strips.
struct ConfettiScreen {
  explicit ConfettiScreen(int count) {
    auto& canvas = engine::GameObject::Create("Canvas").AddComponent<engine::Canvas>();
    engine::GameObject& go = engine::GameObject::Create("Confetti", &canvas.transform());
    engine::RequireRectTransform(go);
    effect = &go.AddComponent<engine::ParticleSystem>();
    effect->playOnAwake = false;
    effect->simulationSpace = engine::ParticleSimulationSpace::Local;
    effect->maxParticles = count;
    effect->startSpeedMin = 1500.0f;
    effect->startSpeedMax = 2600.0f;
    effect->startLifetimeMin = effect->startLifetimeMax = 1e9f;  // alive for every iteration
    effect->drag = 1.6f;
    effect->gravityModifier = 95.0f;
    effect->rotationSpeedMin = -540.0f;
    effect->rotationSpeedMax = 540.0f;
    drawn = &go.AddComponent<engine::CanvasParticles>();
    drawn->aspect = 0.6f;
    effect->Emit(count);
  }

  engine::World world;
  engine::ParticleSystem* effect = nullptr;
  engine::CanvasParticles* drawn = nullptr;
};

// range(0): live particles.
void BM_CanvasParticlesSimulate(benchmark::State& state) {
  ConfettiScreen screen(static_cast<int>(state.range(0)));
  for (auto _ : state) screen.effect->Simulate(1.0f / 60.0f);
  state.counters["alive"] = screen.effect->particleCount();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CanvasParticlesSimulate)->Arg(120)->Arg(2000)->Unit(benchmark::kMicrosecond);

// range(0): live particles.
void BM_CanvasParticlesGeometry(benchmark::State& state) {
  ConfettiScreen screen(static_cast<int>(state.range(0)));
  engine::DrawList list;
  for (auto _ : state) {
    list.Clear();
    engine::AppendCanvasParticles(list, *screen.drawn, glm::mat4(1.0f));
    benchmark::DoNotOptimize(list);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CanvasParticlesGeometry)->Arg(120)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
