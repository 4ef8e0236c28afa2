// Running tweens are pooled: once warmed up, frames allocate nothing, even while tweens end
// and callbacks start new ones.

#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "tests/engine/tween/TweenFixture.h"

namespace {
std::atomic<long> gAllocations{0};
}

// Counts every allocation of this test program. (GCC cannot tell that these replacements pair
// malloc with free once it inlines them.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace tween_test;
using engine::Ease;
using engine::LoopType;
namespace tween = engine::tween;

using TweenPool = TweenFixture;

/// Starts the next link of an endless chain: each tween, when it completes, starts the next.
/// (Its callback is small enough for std::function to hold without allocating.)
void Chain(engine::Transform& t, float to) {
  tween::Scale(t, to, 0.1f).SetEase(Ease::OutBounce).OnComplete([&t, to] { Chain(t, 2.0f - to); });
}

TEST_F(TweenPool, FramesOfRunningTweensAllocateNothing) {
  float value = 0.0f;
  for (int i = 0; i < 200; ++i) {
    engine::Transform& t = engine::GameObject::Create("item").transform();
    auto& swatch = t.gameObject().AddComponent<Swatch>();
    tween::LocalMove(t, {0, 1, 0}, 0.5f).SetLoops(engine::kLoopForever, LoopType::Yoyo);
    tween::LocalRotate(t, {0, 0, 90}, 1.0f, engine::RotateMode::Beyond360)
        .SetRelative()
        .SetLoops(engine::kLoopForever, LoopType::Incremental);
    tween::LocalRotateBy(t, {0, 30, 0}, 0.7f).SetLoops(engine::kLoopForever, LoopType::Yoyo);
    tween::Color(swatch, {1, 0, 0, 1}, 0.3f).SetLoops(engine::kLoopForever, LoopType::Yoyo).OnUpdate([&value] {
      value += 1.0f;
    });
    tween::NewSequence()
        .Append(tween::ShakeScale(t, 0.4f, 0.2f))
        .Append(tween::Scale(t, 1.5f, 0.2f))
        .Join(tween::To(
            &t, [&value] { return value; }, [&value](float v) { value = v; }, 5.0f, 0.3f))
        .SetLoops(engine::kLoopForever, LoopType::Restart);
    if (i % 10 == 0) Chain(t, 1.5f);
  }
  Step(30);  // everything has started; the chains have cycled
  const long before = gAllocations.load();
  Step(120);
  EXPECT_EQ(gAllocations.load() - before, 0);
  EXPECT_EQ(tweens.activeCount(), 200 * 8 + 20);
}

// A sequence takes the child list of one that ended, whichever slot it lands in: a label that
// bounces at every level change stops taking memory after its first bounce.
TEST_F(TweenPool, ANewSequenceReusesTheChildListOfOneThatEnded) {
  const auto bounce = [this] {
    tween::NewSequence()
        .Append(tween::Scale(transform, 1.5f, 0.1f))
        .Append(tween::Scale(transform, 1.0f, 0.1f))
        .Join(tween::LocalMove(transform, {0, 1, 0}, 0.1f));
  };
  bounce();
  Step(30);
  const long before = gAllocations.load();
  // Plain tweens take the slots the sequence and its tweens left, so the next one lands elsewhere.
  for (int i = 0; i < 6; ++i) tween::LocalMove(transform, {0, 0, 1}, 0.05f);
  bounce();
  Step(30);
  EXPECT_EQ(gAllocations.load() - before, 0);
}

}  // namespace
