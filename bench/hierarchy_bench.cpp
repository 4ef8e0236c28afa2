// Engine costs that grow with the game: switching trees on and off while many timed tasks run
// elsewhere, looking components up by type in a big level, and bulk transform writes on bones.

#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/tasks/TaskScheduler.h"

namespace {

using engine::GameObject;

class Host final : public engine::Component {};
class Rare final : public engine::Component {};
class Missing final : public engine::Component {};

engine::Routine EveryFrame() {
  for (;;) co_await engine::NextFrame{};
}

// 50 trees of 21 objects (a root with 20 children) deactivated and activated again, with
// range(0) unrelated tasks running on another object.
void BM_ToggleTreesWithTasksRunning(benchmark::State& state) {
  engine::World world;
  Host& host = GameObject::Create("host").AddComponent<Host>();
  for (int i = 0; i < state.range(0); ++i) engine::StartTask(host, EveryFrame());
  std::vector<GameObject*> roots;
  for (int t = 0; t < 50; ++t) {
    GameObject& root = GameObject::Create("tree");
    for (int c = 0; c < 20; ++c) GameObject::Create("branch", &root.transform());
    roots.push_back(&root);
  }
  for (auto _ : state) {
    for (GameObject* root : roots) root->SetActive(false);
    for (GameObject* root : roots) root->SetActive(true);
  }
  state.SetLabel(std::to_string(state.range(0)) + " tasks elsewhere");
}
BENCHMARK(BM_ToggleTreesWithTasksRunning)->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A level of about 23,000 objects (1,150 trees of 20), 50 of which hold the component looked
// for; range(0) == 1 looks for a singleton that is not there.
void BM_FindObjectsOfTypeInABigLevel(benchmark::State& state) {
  engine::World world;
  for (int t = 0; t < 1150; ++t) {
    GameObject& root = GameObject::Create("piece");
    for (int c = 0; c < 19; ++c) GameObject::Create("part", &root.transform()).AddComponent<Host>();
    if (t % 23 == 0) root.AddComponent<Rare>();
  }
  const bool missing = state.range(0) == 1;
  for (auto _ : state) {
    if (missing) {
      benchmark::DoNotOptimize(engine::FindObjectOfType<Missing>());
    } else {
      benchmark::DoNotOptimize(engine::FindObjectsOfType<Rare>());
    }
  }
  state.SetLabel(missing ? "missing singleton" : "50 matches");
}
BENCHMARK(BM_FindObjectsOfTypeInABigLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 11 units × 25 ropes × 20 bones: every bone is placed, then turned to the next one, as ropes
// do each frame.
void BM_BulkBoneWrites(benchmark::State& state) {
  engine::World world;
  std::vector<std::vector<engine::Transform*>> ropes;
  for (int u = 0; u < 11; ++u) {
    GameObject& unit = GameObject::Create("body");
    unit.transform().SetPosition({static_cast<float>(u) * 2.0f, 0.0f, 10.0f});
    unit.transform().SetEulerAngles({0.0f, 15.0f, 0.0f});
    for (int r = 0; r < 25; ++r) {
      GameObject& rope = GameObject::Create("chain", &unit.transform());
      std::vector<engine::Transform*>& bones = ropes.emplace_back();
      for (int b = 0; b < 20; ++b) bones.push_back(&GameObject::Create("bone", &rope.transform()).transform());
    }
  }
  float t = 0.0f;
  for (auto _ : state) {
    t += 1.0f / 60.0f;
    for (std::size_t r = 0; r < ropes.size(); ++r) {
      std::vector<engine::Transform*>& bones = ropes[r];
      const glm::vec3 base(static_cast<float>(r % 25) * 0.1f, std::sin(t + static_cast<float>(r)), 10.0f);
      for (std::size_t b = 0; b < bones.size(); ++b) {
        bones[b]->SetPosition(
            base - glm::vec3(std::sin(t * 3.0f + static_cast<float>(b)) * 0.1f, 0.0f, static_cast<float>(b) * 0.35f));
      }
      for (std::size_t b = 0; b + 1 < bones.size(); ++b) bones[b]->LookAt(*bones[b + 1]);
    }
    benchmark::DoNotOptimize(ropes.front().front()->localRotation());
  }
  state.SetItemsProcessed(state.iterations() * 11 * 25 * 20);
}
BENCHMARK(BM_BulkBoneWrites)->Unit(benchmark::kMicrosecond);

}  // namespace
