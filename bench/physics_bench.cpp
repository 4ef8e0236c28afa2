// The physics of a busy level, one whole frame at a time: 200 kinematic spheres (rope-point
// colliders of a dozen units) run along a track through 300 trigger boxes (pickups and
// obstacles) over 100 static boxes (track pieces and walls), with 60 masked rays cast per frame
// between the moves, the way units probe ground and sides.
// Argument 0: the spheres are kinematic bodies moved by MovePosition. Argument 1: they are plain
// sphere colliders whose transforms are written, so every ray first syncs the moves before it.

#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr int kTrack = 8;
constexpr int kRope = 9;
constexpr int kPickup = 10;

class Pickup final : public engine::Component {
 public:
  int contacts = 0;
  void OnTriggerEnter(engine::Collider&) override { ++contacts; }
};

// Moves every rope sphere each frame and casts the rays in between.
class Runner final : public engine::Component {
 public:
  std::vector<engine::SphereCollider*> spheres;
  bool writeTransforms = false;
  int rays = 0;
  int hits = 0;
  float phase = 0.0f;

  void Update() override {
    phase += 1.0f / 60.0f;
    const std::size_t raysEvery = spheres.size() / static_cast<std::size_t>(rays);
    for (std::size_t i = 0; i < spheres.size(); ++i) {
      engine::Transform& t = spheres[i]->transform();
      glm::vec3 p = t.position();
      p.z += 5.0f / 60.0f;
      if (p.z > 200.0f) p.z -= 200.0f;
      p.x = 2.0f * std::sin(phase + static_cast<float>(i));
      if (writeTransforms) {
        t.SetPosition(p);
      } else {
        spheres[i]->attachedRigidbody()->MovePosition(p);
      }
      if (i % raysEvery == 0) {
        const int mask = (i / raysEvery) % 2 == 0 ? 1 << kTrack : 1 << kPickup | 1 << kTrack;
        const glm::vec3 direction = mask == 1 << kTrack ? glm::vec3(0, -1, 0) : glm::vec3(0, 0, 1);
        if (engine::Physics::Raycast(p + glm::vec3(0, 1, 0), direction, 3.0f, mask)) ++hits;
      }
    }
  }
};

void BM_PhysicsFrameOfABusyLevel(benchmark::State& state) {
  engine::World world;
  world.AddSystem<engine::PhysicsSystem>();
  engine::Physics::IgnoreLayerCollision(kTrack, kPickup);
  engine::Physics::IgnoreLayerCollision(kTrack, kRope);
  engine::Physics::IgnoreLayerCollision(kPickup, kPickup);
  engine::Physics::IgnoreLayerCollision(kRope, kRope);

  for (int i = 0; i < 100; ++i) {
    const bool wall = i % 2 == 1;
    auto& go = engine::GameObject::Create(wall ? "wall" : "track");
    go.SetLayer(kTrack);
    auto& box = go.AddComponent<engine::BoxCollider>();
    const float z = 8.0f * static_cast<float>(i / 2);
    if (wall) {
      go.transform().SetPosition({i % 4 == 1 ? -3.5f : 3.5f, 0.5f, z});
      box.SetSize({1, 2, 8});
    } else {
      go.transform().SetPosition({0, -0.5f, z});
      box.SetSize({6, 1, 8});
    }
  }
  std::vector<Pickup*> pickups;
  for (int i = 0; i < 300; ++i) {
    auto& go = engine::GameObject::Create("pickup");
    go.SetLayer(kPickup);
    go.transform().SetPosition({static_cast<float>(i % 5) - 2.0f, 0.5f, 0.66f * static_cast<float>(i)});
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetSize({0.8f, 1.0f, 0.3f});
    box.SetIsTrigger(true);
    pickups.push_back(&go.AddComponent<Pickup>());
  }
  auto& runner = engine::GameObject::Create("runner").AddComponent<Runner>();
  runner.rays = 60;
  runner.writeTransforms = state.range(0) == 1;
  for (int i = 0; i < 200; ++i) {
    auto& go = engine::GameObject::Create("ropePoint");
    go.SetLayer(kRope);
    go.transform().SetPosition({0, 0.5f, static_cast<float>(i % 13) * 15.0f + 0.5f * static_cast<float>(i / 13)});
    auto& sphere = go.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(0.4f);
    if (!runner.writeTransforms) go.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    runner.spheres.push_back(&sphere);
  }

  for (int i = 0; i < 60; ++i) world.Step(1.0 / 60.0);  // starts, warm caches and pair lists
  for (Pickup* p : pickups) p->contacts = 0;
  runner.hits = 0;
  for (auto _ : state) world.Step(1.0 / 60.0);

  int contacts = 0;
  for (const Pickup* p : pickups) contacts += p->contacts;
  state.counters["contacts/frame"] =
      benchmark::Counter(static_cast<double>(contacts), benchmark::Counter::kAvgIterations);
  state.counters["hits/frame"] =
      benchmark::Counter(static_cast<double>(runner.hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsFrameOfABusyLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
