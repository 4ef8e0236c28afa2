// One frame of the world with many components whose per-frame step does nothing: the cost of
// the frame loop itself.

#include <benchmark/benchmark.h>

#include "engine/core/World.h"

namespace {

class EmptyStep final : public engine::Component {
 public:
  void Update() override { benchmark::DoNotOptimize(this); }
};

void BM_FrameOfEmptyUpdates(benchmark::State& state) {
  engine::World world;
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) engine::GameObject::Create("unit").AddComponent<EmptyStep>();
  world.Step(1.0 / 60.0);  // runs the Starts
  for (auto _ : state) world.Step(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameOfEmptyUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
