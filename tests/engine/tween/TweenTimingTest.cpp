// Durations, delays and time modes against the frame clock, and the tween stage's place in the
// frame.

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using namespace tween_test;
using engine::Ease;
using engine::Tween;
namespace tween = engine::tween;

// Every frame count and halfway value below rests on the fixture's fixed step: a one-second tween
// takes 60 frames, so 15 frames are 0.25 s and 30 frames are 0.5 s.
class TweenTiming : public TweenFixture {
 protected:
  /// Steps until the tween is no longer active; returns the number of frames, or -1 after `limit`.
  int FramesUntilDone(const Tween& t, int limit = 1000) {
    // Counting starts at 1 because the step comes before the check: a tween that ends in its first
    // frame gives 1. A handle that is already inactive on entry gives 1 as well.
    for (int frame = 1; frame <= limit; ++frame) {
      Step();
      if (!t.IsActive()) return frame;
    }
    return -1;
  }
};

TEST_F(TweenTiming, EndsInTheFirstFrameWhoseTimeReachesDelayPlusDuration) {
  struct Case {
    float duration;
    float delay;
    int frames;  // the frame in which it ends
  };
  // Frames are (delay + duration) * 60, so 0.25 s after a 1 s delay gives 1.25 * 60 = 75. Zero
  // length still needs one frame, since the tween stage has to run once to finish it.
  const Case cases[] = {{1.0f, 0.0f, 60}, {0.5f, 0.0f, 30}, {1.0f, 0.5f, 90}, {0.25f, 1.0f, 75}, {0.0f, 0.0f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "duration " << c.duration << ", delay " << c.delay);
    // The clock runs on from case to case, so completion is measured from here and not from zero.
    const double startTime = engine::Time::time();
    // The previous case left x at 10; without the reset the next move would start on its target.
    transform.SetLocalPosition({0, 0, 0});
    int completions = 0;
    double completedAt = -1.0;
    Tween t =
        tween::LocalMove(transform, {10, 0, 0}, c.duration).SetDelay(c.delay).SetEase(Ease::Linear).OnComplete([&] {
          ++completions;
          completedAt = engine::Time::time() - startTime;
        });
    EXPECT_EQ(FramesUntilDone(t), c.frames);
    EXPECT_EQ(completions, 1);
    // The tiny allowance absorbs rounding in a clock time reached by adding many small steps.
    EXPECT_GE(completedAt + 1e-9, c.delay + c.duration);
    // One frame before completion the end must not have been reached yet. The zero-length case is
    // left out: it completes after one frame, so the difference is 0, which is not less than 0.
    if (c.frames > 1) {
      EXPECT_LT(completedAt - Seconds(1), c.delay + c.duration) << "one frame late";
    }
    EXPECT_FLOAT_EQ(transform.localPosition().x, 10.0f);
    Step(3);
    EXPECT_EQ(completions, 1) << "completion fires once";
  }
}

// Fifteen frames are half of the delay, so x must still be 0. The start is read when the delay
// ends, after the outside move to 4: halfway gives 4 + (10 - 4) * 0.5 = 7, whereas a start taken
// at creation would give 5.
TEST_F(TweenTiming, HoldsStillDuringItsDelayAndTakesItsStartWhenTheDelayEnds) {
  transform.SetLocalPosition({0, 0, 0});
  tween::LocalMove(transform, {10, 0, 0}, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
  Step(15);
  EXPECT_FLOAT_EQ(transform.localPosition().x, 0.0f);
  transform.SetLocalPosition({4, 0, 0});  // moved by someone else before the tween starts
  Step(15 + 30);                          // 0.5 s into the tween
  EXPECT_NEAR(transform.localPosition().x, 7.0f, 1e-4f);
}

TEST_F(TweenTiming, ScaledTimeFollowsTheTimeScaleAndRealTimeDoesNot) {
  float scaled = 0.0f;
  float real = 0.0f;
  tween::To(
      nullptr, [&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear);
  tween::To(
      nullptr, [&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetRealTime();
  // Set after both tweens exist, so the scale has to act on running tweens. Thirty frames are 0.5
  // s of real time but 0.25 s of scaled time.
  engine::Time::SetTimeScale(0.5f);
  Step(30);
  EXPECT_NEAR(scaled, 0.25f, 1e-5f);
  EXPECT_NEAR(real, 0.5f, 1e-5f);
  // At scale 0 the real-time tween still gains its remaining 0.5 s and reaches 1.
  engine::Time::SetTimeScale(0.0f);
  Step(30);
  EXPECT_NEAR(scaled, 0.25f, 1e-5f) << "a paused game pauses its tweens";
  EXPECT_FLOAT_EQ(real, 1.0f);
}

// Records the tweened value as Update (before the tween stage) and LateUpdate (after it) see it.
class Watcher final : public engine::Component {
 public:
  std::function<void()> onUpdate;
  // Both pointers are followed without a check, so they must be set before the first frame in
  // which the component updates.
  std::vector<std::string>* journal = nullptr;
  const float* value = nullptr;
  void Update() override {
    // The value is noted before the callback runs, so the entry shows what this frame's Update
    // found.
    journal->push_back("Update " + std::to_string(*value));
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { journal->push_back("LateUpdate " + std::to_string(*value)); }
};

TEST_F(TweenTiming, AdvancesAfterUpdateAndBeforeLateUpdateOncePerFrame) {
  // Going to 60 in one second on a linear ease adds 1 per frame, so the value reads as the number
  // of frames played.
  float value = 0.0f;
  std::vector<std::string> journal;
  auto& watcher = box.AddComponent<Watcher>();
  watcher.journal = &journal;
  watcher.value = &value;
  Step();  // the watcher starts
  // Drops the entries of the starting frame, leaving just the three frames under test.
  journal.clear();
  // Made inside Update: it first moves on the next frame, so its time matches the clock's.
  watcher.onUpdate = [&] {
    tween::To(
        nullptr, [&] { return value; }, [&](float v) { value = v; }, 60.0f, 1.0f)
        .SetEase(Ease::Linear);
    watcher.onUpdate = nullptr;
  };
  Step(3);
  // From the second frame on, Update sees the value left by the previous frame and LateUpdate sees
  // it one higher, which places the tween stage between them.
  EXPECT_THAT(journal, testing::ElementsAre("Update 0.000000", "LateUpdate 0.000000", "Update 0.000000",
                                            "LateUpdate 1.000000", "Update 1.000000", "LateUpdate 2.000000"));
}

TEST_F(TweenTiming, UpdateCallbacksRunEveryPlayedFrameThenCompletionOnce) {
  std::vector<std::string> calls;
  float value = 0.0f;
  // The inner parentheses build a std::string first; two plain character pointers could not be
  // added.
  auto note = [&](const char* what) { calls.push_back(what + ("@" + std::to_string(engine::Time::frameCount()))); };
  tween::To(
      nullptr, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.05f)
      .SetDelay(0.5f)
      .OnUpdate([&] { note("update"); })
      .OnComplete([&] {
        EXPECT_FLOAT_EQ(value, 1.0f);
        note("complete");
      });
  // Seven frames more than the tween needs, so a late or repeated callback would show up in the
  // list.
  Step(40);
  EXPECT_THAT(calls, testing::ElementsAre("update@30", "update@31", "update@32", "update@33", "complete@33"));
}

// The curve jumps at one half. Frame 29 is at 0.483 and frame 31 at 0.517, so the checks stay
// clear of frame 30, where rounding could decide the side.
TEST_F(TweenTiming, CustomEasingCurvePlugsIn) {
  transform.SetLocalPosition({0, 0, 0});
  tween::LocalMove(transform, {10, 0, 0}, 1.0f).SetEase([](float t) { return t < 0.5f ? 0.0f : 1.0f; });
  Step(29);
  EXPECT_FLOAT_EQ(transform.localPosition().x, 0.0f);
  Step(2);
  EXPECT_FLOAT_EQ(transform.localPosition().x, 10.0f);
}

// Out-quad at half time gives 1 - (1 - 0.5)^2 = 0.75, hence 7.5 of 10; a linear default would give
// 5.
TEST_F(TweenTiming, DefaultEasingIsOutQuad) {
  transform.SetLocalPosition({0, 0, 0});
  tween::LocalMove(transform, {10, 0, 0}, 1.0f);
  Step(30);
  EXPECT_NEAR(transform.localPosition().x, 7.5f, 1e-3f);
}

// Uses a bare world in place of the fixture, so nothing is there to run tweens. The returned
// handle must still accept chained calls such as OnComplete.
TEST(TweenWithoutSystem, LogsAnErrorAndReturnsAnInactiveHandle) {
  engine::World world;
  engine::LogCapture log;
  engine::Transform& t = engine::GameObject::Create("lonely").transform();
  Tween tween = engine::tween::LocalMove(t, {1, 2, 3}, 1.0f).OnComplete([] { FAIL() << "never runs"; });
  EXPECT_FALSE(tween.IsActive());
  EXPECT_TRUE(log.Contains("no TweenSystem", engine::LogLevel::Error)) << log.Text();
  // A single step as long as the whole duration would have moved the transform if the tween had
  // been taken up.
  world.Step(1.0);
  EXPECT_EQ(t.localPosition(), glm::vec3(0.0f));
}

// The tween is still made after the warnings: it plays once with no length and lands on its target
// in the first frame.
TEST_F(TweenTiming, BadDurationsAndLoopCountsAreRefusedWithAWarning) {
  engine::LogCapture log;
  Tween negative = tween::LocalMove(transform, {1, 0, 0}, -2.0f).SetLoops(0);
  EXPECT_TRUE(log.Contains("duration", engine::LogLevel::Warning));
  EXPECT_TRUE(log.Contains("Loops", engine::LogLevel::Warning));
  EXPECT_EQ(FramesUntilDone(negative), 1);
  EXPECT_FLOAT_EQ(transform.localPosition().x, 1.0f);
}

}  // namespace
