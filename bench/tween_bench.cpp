// The tween service under load: frames of 10,000 running tweens, and starting tweens from a
// warm pool.

#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
namespace tween = engine::tween;

std::vector<engine::Transform*> MakeObjects(int count) {
  std::vector<engine::Transform*> out;
  out.reserve(count);
  for (int i = 0; i < count; ++i) out.push_back(&engine::GameObject::Create("item").transform());
  return out;
}

// One frame with `count` endless tweens: a mix of moves, scales, rotations and a float through a
// getter and a setter, as a busy level would run them.
void BM_FrameOfRunningTweens(benchmark::State& state) {
  engine::World world;
  world.AddSystem<engine::TweenSystem>();
  const auto count = static_cast<int>(state.range(0));
  const std::vector<engine::Transform*> objects = MakeObjects(count);
  std::vector<float> values(count, 0.0f);
  for (int i = 0; i < count; ++i) {
    engine::Transform& t = *objects[i];
    const float duration = 0.5f + static_cast<float>(i % 7) * 0.1f;
    switch (i % 4) {
      case 0: tween::LocalMove(t, {0, 1, 0}, duration).SetLoops(engine::kLoopForever, engine::LoopType::Yoyo); break;
      case 1: tween::Scale(t, 1.3f, duration).SetEase(engine::Ease::OutBounce).SetLoops(engine::kLoopForever); break;
      case 2:
        tween::LocalRotate(t, {0, 0, 90}, duration, engine::RotateMode::Beyond360)
            .SetRelative()
            .SetEase(engine::Ease::Linear)
            .SetLoops(engine::kLoopForever, engine::LoopType::Incremental);
        break;
      default: {
        float* v = &values[i];
        tween::To(
            &t, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, duration)
            .SetLoops(engine::kLoopForever, engine::LoopType::Yoyo);
      }
    }
  }
  world.Step(kFrame);
  for (auto _ : state) world.Step(kFrame);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameOfRunningTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Starting and completing `count` short tweens per frame once the pool has grown to fit them.
void BM_StartTweensFromWarmPool(benchmark::State& state) {
  engine::World world;
  world.AddSystem<engine::TweenSystem>();
  const auto count = static_cast<int>(state.range(0));
  const std::vector<engine::Transform*> objects = MakeObjects(count);
  for (auto _ : state) {
    for (engine::Transform* t : objects) tween::Scale(*t, 0.0f, 0.0f);
    world.Step(kFrame);  // all complete and go back to the pool
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StartTweensFromWarmPool)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
