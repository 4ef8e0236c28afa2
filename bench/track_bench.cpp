// A frame of a level's track objects while a unit's trail runs through them: 150 trigger volumes
// (coins, blocks, walls that stay and react at every touch) along 200 units of track, and a unit
// whose 15 rope-point colliders move 0.15 forward per frame, so contacts begin and end all the
// time. One world step per iteration: the physics step finds and dispatches the contacts, the
// obstacles hit the unit once each, the coins pay at every touch.

#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/SaveLoadSystem.h"
#include "game/ropes/RopePointCollider.h"
#include "game/track/Coin.h"
#include "game/track/Obstacle.h"
#include "game/units/Movement.h"
#include "game/units/Unit.h"

namespace {

constexpr int kPlayerLayer = 8;
constexpr int kObjects = 150;
constexpr int kRopePoints = 15;
constexpr float kTrackLength = 200.0f;

template <class T>
T& TrackObject(const glm::vec3& position) {
  engine::GameObject& go = engine::GameObject::Create("Track object");
  go.SetLayer(14);
  go.transform().SetPosition(position);
  go.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
  T& object = go.AddComponent<T>();
  object.interactLayerMask = 1 << kPlayerLayer;
  object.despawn = false;
  return object;
}

void BM_TrackContactsOfATrail(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);  // the unit has no rope simulation here
  engine::World world;
  world.AddSystem<engine::TaskScheduler>(world);
  world.AddSystem<engine::TweenSystem>();
  world.AddSystem<engine::PhysicsSystem>();
  engine::GameObject::Create("SaveLoadSystem").AddComponent<SaveLoadSystem>();
  for (int i = 0; i < kObjects; ++i) {
    const glm::vec3 at{static_cast<float>(i % 3 - 1) * 0.6f, 0.5f, kTrackLength * static_cast<float>(i) / kObjects};
    if (i % 3 == 0) {
      TrackObject<Obstacle>(at).damage = 0;  // hits without ending the run
    } else {
      TrackObject<Coin>(at);
    }
  }
  engine::GameObject& unitObject = engine::GameObject::Create("Unit");
  unitObject.SetLayer(kPlayerLayer);
  auto& movement = unitObject.AddComponent<Movement>();
  Unit& unit = unitObject.AddComponent<Unit>();
  unit.startLevel = 10;
  unit.movement = &movement;
  std::vector<engine::Transform*> points;
  for (int i = 0; i < kRopePoints; ++i) {
    engine::GameObject& go = engine::GameObject::Create("Rope point", &unitObject.transform());
    go.SetLayer(kPlayerLayer);
    go.transform().SetPosition({0.0f, 0.5f, -50.0f});  // touching nothing before the unit has started
    auto& sphere = go.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(0.4f);
    sphere.SetIsTrigger(true);
    go.AddComponent<RopePointCollider>().Unit = &unit;
    points.push_back(&go.transform());
  }
  world.Step(1.0 / 60.0);

  float z = 0.0f;
  for (auto _ : state) {
    z += 0.15f;
    if (z > kTrackLength) z = 0.0f;
    for (int i = 0; i < kRopePoints; ++i) points[static_cast<std::size_t>(i)]->SetPosition({0.0f, 0.5f, z - 0.5f * i});
    world.Step(1.0 / 60.0);
  }
  engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_TrackContactsOfATrail)->Unit(benchmark::kMicrosecond);

}  // namespace
