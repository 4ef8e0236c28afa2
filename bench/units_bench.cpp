// The movement step of a level's units, rays included: 11 units (a player's worth of steering
// each: the ground ray, a side ray for the held steering key, the ray ahead, and the lane search
// whenever a block is right ahead) run along a track with blocks, one Update per unit per frame.

#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/tasks/TaskScheduler.h"
#include "game/core/GameC.h"
#include "game/input/InputSystem.h"
#include "game/units/Player.h"
#include "game/units/PlayerMovement.h"

namespace {

constexpr int kTrack = 10;
constexpr int kBlocking = 11;
constexpr int kUnits = 11;
constexpr float kTrackLength = 200.0f;

engine::GameObject& Box(const glm::vec3& position, const glm::vec3& size, int layer) {
  engine::GameObject& go = engine::GameObject::Create("Box");
  go.SetLayer(layer);
  go.transform().SetPosition(position);
  go.AddComponent<engine::BoxCollider>().SetSize(size);
  return go;
}

void BM_MovementStepOf11Units(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);  // the controller misses the main scene's other parts here
  engine::World world;
  world.AddSystem<engine::TaskScheduler>(world);
  world.AddSystem<engine::PhysicsSystem>();
  auto& input = world.AddSystem<engine::InputService>();
  input.AddSource<engine::ScriptedInput>().KeyDown(engine::Key::RightArrow);
  GameC& game = engine::GameObject::Create("GameC").AddComponent<GameC>();
  engine::GameObject::Create("Input").AddComponent<InputSystem>();

  Box({0.0f, -0.5f, kTrackLength / 2}, {10.0f, 1.0f, kTrackLength + 20.0f}, kTrack);
  for (int i = 0; i < 20; ++i) {
    const float x = static_cast<float>(i % 3 - 1) * 2.5f;
    Box({x, 0.75f, 10.0f * static_cast<float>(i)}, {2.0f, 1.5f, 1.0f}, kBlocking);
  }

  std::vector<PlayerMovement*> movers;
  for (int i = 0; i < kUnits; ++i) {
    engine::GameObject& go = engine::GameObject::Create("Unit");
    go.transform().SetPosition({static_cast<float>(i % 5 - 2) * 1.5f, 0.0f, 3.0f * static_cast<float>(i)});
    auto& mover = go.AddComponent<PlayerMovement>();
    mover.trackLayerMask = 1 << kTrack;
    mover.checkLayers = 1 << kBlocking;
    mover.xBounds = {-4.0f, 4.0f};
    mover.gravity = 30.0f;
    auto& unit = go.AddComponent<Player>();
    unit.startLevel = 1 + i * 2;
    unit.movement = &mover;
    movers.push_back(&mover);
  }
  world.Step(1.0 / 60.0);
  game.LevelStart();
  world.Step(1.0 / 60.0);  // the key is held from here on

  for (auto _ : state) {
    for (PlayerMovement* mover : movers) {
      mover->Update();
      // At the end of the track or steered to its edge: start over (a few additions, kept in).
      engine::Transform& t = mover->transform();
      const glm::vec3 p = t.position();
      if (p.z > kTrackLength || p.x >= 3.9f)
        t.SetPosition({p.x >= 3.9f ? -4.0f : p.x, p.y, std::fmod(p.z, kTrackLength)});
    }
  }
  state.counters["units"] = kUnits;
  engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_MovementStepOf11Units)->Unit(benchmark::kMicrosecond);

}  // namespace
