// Loops (restart, yoyo, incremental), from tweens and relative tweens.

#include <gtest/gtest.h>

#include "tests/engine/tween/TweenFixture.h"

namespace {

using namespace tween_test;
using engine::Ease;
using engine::LoopType;
using engine::Tween;
namespace tween = engine::tween;

using TweenLoops = TweenFixture;

// Runs moves and scales for known numbers of frames and compares the values with what loops, from
// tweens and relative tweens should give. A frame is 1/60 s, so a 1 s loop is 60 frames and the
// expected numbers follow by hand. What these tests probe is when a tween reads or writes its
// start: at once for a from tween, after the delay for a relative one, and never again once it is
// running.
TEST_F(TweenLoops, EachLoopTypeTakesTheValueItsLoopPrescribes) {
  struct Case {
    LoopType type;
    int loops;
    Ease ease;
    int frame;  // 60 frames per loop of 1 s, the value goes 0 → 10
    float x;
  };
  // Frame 75 is a quarter into the second loop, so a yoyo reads its curve at 1 - 0.25 = 0.75.
  // OutQuad gives 1 - 0.25 * 0.25 = 0.9375 there, hence 9.375; easing the way back afresh would
  // give 5.625. Incremental at frame 150 has two loops of 10 behind it and half of a third: 25.
  const Case cases[] = {
      {LoopType::Restart, 3, Ease::Linear, 30, 5.0f},
      {LoopType::Restart, 3, Ease::Linear, 90, 5.0f},  // second loop starts again from 0
      {LoopType::Restart, 3, Ease::Linear, 135, 2.5f},
      {LoopType::Restart, 3, Ease::Linear, 200, 10.0f},  // ended at the end
      {LoopType::Yoyo, 2, Ease::Linear, 75, 7.5f},       // on its way back
      {LoopType::Yoyo, 2, Ease::OutQuad, 75, 9.375f},    // backwards is the forward curve mirrored in time
      {LoopType::Yoyo, 2, Ease::Linear, 200, 0.0f},      // two yoyo loops end where they began
      {LoopType::Yoyo, 3, Ease::Linear, 200, 10.0f},
      {LoopType::Incremental, 3, Ease::Linear, 90, 15.0f},  // each loop goes on from the last one's end
      {LoopType::Incremental, 3, Ease::Linear, 150, 25.0f},
      {LoopType::Incremental, 3, Ease::Linear, 200, 30.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loop type " << static_cast<int>(c.type) << ", loops " << c.loops << ", frame "
                                    << c.frame);
    transform.SetLocalPosition({0, 0, 0});
    int completions = 0;
    Tween t = tween::LocalMove(transform, {10, 0, 0}, 1.0f).SetEase(c.ease).SetLoops(c.loops, c.type).OnComplete([&] {
      ++completions;
    });
    Step(c.frame);
    EXPECT_NEAR(transform.localPosition().x, c.x, 1e-3f);
    EXPECT_EQ(t.IsActive(), c.frame < c.loops * 60);
    EXPECT_EQ(completions, t.IsActive() ? 0 : 1) << "completion comes once, after the last loop";
    // Some cases stop part way. Their tween would go on writing x during the next case, and its
    // callback refers to a counter that ends with this pass.
    t.Kill();
  }
}

TEST_F(TweenLoops, EndlessLoopsNeverComplete) {
  bool completed = false;
  Tween t = tween::Scale(transform, 2.0f, 0.1f).SetLoops(engine::kLoopForever, LoopType::Yoyo).OnComplete([&] {
    completed = true;
  });
  // 600 frames are 10 s, an even number of loops, so the yoyo is back at scale 1.
  Step(600);
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(completed);
  EXPECT_NEAR(transform.localScale().x, 1.0f, 1e-3f) << "100 yoyo loops of 0.1 s end at the start";
}

TEST_F(TweenLoops, FromWritesItsStartAtOnceAndEndsAtTheCurrentValue) {
  transform.SetLocalPosition({1, 1, 1});
  // From with no value swaps the ends: the given (0, 5, 0) becomes the start and the current (1,
  // 1, 1) the end.
  Tween swapped = tween::LocalMove(transform, {0, 5, 0}, 1.0f).From();
  EXPECT_EQ(transform.localPosition(), glm::vec3(0, 5, 0)) << "written before any frame";
  Step(60);
  EXPECT_FALSE(swapped.IsActive());
  EXPECT_EQ(transform.localPosition(), glm::vec3(1, 1, 1));

  tween::Scale(transform, 1.0f, 1.0f).From(0.5f).SetDelay(1.0f);
  EXPECT_EQ(transform.localScale(), glm::vec3(0.5f)) << "applied at once, even with a delay";
  // One frame short of the 60-frame delay. The 61 frames after it make 120, which is the delay
  // plus the full second of the tween.
  Step(59);
  EXPECT_EQ(transform.localScale(), glm::vec3(0.5f));
  Step(61);
  EXPECT_EQ(transform.localScale(), glm::vec3(1.0f));
}

TEST_F(TweenLoops, RelativeTweensOffsetTheValueTheyStartFrom) {
  struct Case {
    bool from;
    glm::vec3 atOnce;  // right after creation
    glm::vec3 end;
  };
  // Starting at (1, 0, 0) with an offset of (0, 2, 0).
  const Case cases[] = {{false, {1, 0, 0}, {1, 2, 0}}, {true, {1, 2, 0}, {1, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from ? "relative from" : "relative to");
    transform.SetLocalPosition({1, 0, 0});
    Tween t = tween::LocalMove(transform, {0, 2, 0}, 0.5f).SetRelative();
    // The tween is already relative here, so From writes (1, 0, 0) + (0, 2, 0) at once and then
    // runs back to (1, 0, 0).
    if (c.from) t.From();
    EXPECT_EQ(transform.localPosition(), c.atOnce);
    Step(30);
    EXPECT_EQ(transform.localPosition(), c.end);
  }
}

TEST_F(TweenLoops, RelativeTweenTakesItsStartWhenItsDelayEnds) {
  transform.SetLocalPosition({0, 0, 0});
  tween::LocalMove(transform, {0, 0, 3}, 0.5f).SetRelative().SetDelay(0.5f);
  Step(10);
  // Moved at frame 10, while the delay runs until frame 30. The start is read after that, so the
  // end is 10 + 3 = 13; a start read at creation would give 3.
  transform.SetLocalPosition({0, 0, 10});
  Step(50);
  EXPECT_EQ(transform.localPosition(), glm::vec3(0, 0, 13));
}

TEST_F(TweenLoops, SettingsThatComeTooLateAreRefusedWithAWarning) {
  engine::LogCapture log;
  transform.SetLocalPosition({0, 0, 0});
  Tween t = tween::LocalMove(transform, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
  Step(30);
  t.From(8.0f).SetDelay(3.0f);
  // One warning for each refused call.
  EXPECT_EQ(log.Count("ignored"), 2) << log.Text();
  Step(30);
  // Arriving at 4 on frame 60 shows that the timing is unchanged; a 3 s delay would have held it
  // back.
  EXPECT_FLOAT_EQ(transform.localPosition().x, 4.0f);
}

}  // namespace
