// Costs of the game-flow spine: resuming timed tasks, writing the saved state, persisting prefs.

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/platform/PrefsStore.h"
#include "engine/tasks/TaskScheduler.h"
#include "game/core/SaveLoadData.h"

namespace {

class Host final : public engine::Component {};

engine::Routine EveryFrame() {
  for (;;) co_await engine::NextFrame{};
}

void BM_ResumeTasksEachFrame(benchmark::State& state) {
  engine::World world;
  Host& host = engine::GameObject::Create("host").AddComponent<Host>();
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) engine::StartTask(host, EveryFrame());
  world.Step(1.0 / 60.0);
  for (auto _ : state) world.Step(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ResumeTasksEachFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_SavedStateToJson(benchmark::State& state) {
  engine::World world;
  SaveLoadData data;
  for (auto _ : state) benchmark::DoNotOptimize(data.ToJson());
}
BENCHMARK(BM_SavedStateToJson);

void BM_PrefsAtomicFlush(benchmark::State& state) {
  const auto file = std::filesystem::temp_directory_path() / "strand-bench-prefs.json";
  engine::PrefsStore store(file);
  int n = 0;
  for (auto _ : state) {
    store.SetInt("counter", ++n);
    store.Flush();
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_PrefsAtomicFlush)->Unit(benchmark::kMicrosecond);

// The text of a store with range(0) keys: each key must cost the same however many there are.
void BM_PrefsToJsonManyKeys(benchmark::State& state) {
  engine::PrefsStore store;
  for (long long i = 0; i < state.range(0); ++i) store.SetInt("key" + std::to_string(i), static_cast<int>(i));
  for (auto _ : state) benchmark::DoNotOptimize(store.ToJson());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PrefsToJsonManyKeys)->Arg(8000)->Arg(80000)->Unit(benchmark::kMillisecond);

// A save handed to the background writer: what the game's thread waits for.
void BM_PrefsBackgroundSave(benchmark::State& state) {
  const auto file = std::filesystem::temp_directory_path() / "strand-bench-prefs-bg.json";
  engine::PrefsStore store(file);
  int n = 0;
  for (auto _ : state) {
    store.SetInt("counter", ++n);
    store.Save();
  }
  store.Flush();
  std::filesystem::remove(file);
}
BENCHMARK(BM_PrefsBackgroundSave)->Unit(benchmark::kMicrosecond);

}  // namespace
