// Rotation tweens: the shortest way, turns past 360°, endless spins and blendable rotate-bys.

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using namespace tween_test;
using engine::Ease;
using engine::EulerToQuat;
using engine::LoopType;
using engine::RotateMode;
using engine::Tween;
namespace tween = engine::tween;

using TweenRotation = TweenFixture;

// Turns one transform with absolute, relative and additive rotation tweens and compares
// orientations at chosen frames. Angles that differ by whole turns are the same orientation, so an
// end value alone cannot tell a long way round from a short one; the tests therefore look part way
// as well. Linear easing is used wherever a part-way angle is checked, so that it follows from the
// frame count at 60 frames per second.
TEST_F(TweenRotation, ShortestWayAndBeyond360TakeDifferentPaths) {
  struct Case {
    RotateMode mode;
    glm::vec3 from;
    glm::vec3 to;
    glm::vec3 halfway;  // the orientation after half the time, linear
  };
  // Beyond360 interpolates the numbers, so 350 to 10 passes (350 + 10) / 2 = 180, while Shortest
  // crosses zero. At half time both rows to 720 show the same orientation, 360 being 0, so the row
  // to 540 is the one that proves a long turn.
  const Case cases[] = {
      {RotateMode::Shortest, {0, 0, 350}, {0, 0, 10}, {0, 0, 0}},     // 20° through zero
      {RotateMode::Beyond360, {0, 0, 350}, {0, 0, 10}, {0, 0, 180}},  // the numbers: 340° back
      {RotateMode::Shortest, {0, 0, 0}, {0, 0, 720}, {0, 0, 0}},      // already there
      {RotateMode::Beyond360, {0, 0, 0}, {0, 0, 720}, {0, 0, 0}},     // two full turns: one by half time
      {RotateMode::Beyond360, {0, 0, 0}, {0, 0, 540}, {0, 0, 270}},
      {RotateMode::Shortest, {0, 0, 0}, {0, 90, 0}, {0, 45, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "to z " << c.to.z << (c.mode == RotateMode::Shortest ? " shortest" : " beyond"));
    transform.SetLocalEulerAngles(c.from);
    tween::LocalRotate(transform, c.to, 1.0f, c.mode).SetEase(Ease::Linear);
    Step(30);
    EXPECT_TRUE(SameRotation(transform.localRotation(), EulerToQuat(c.halfway)));
    Step(30);
    EXPECT_TRUE(SameRotation(transform.localRotation(), EulerToQuat(c.to)));
  }
}

TEST_F(TweenRotation, QuarterTurnBeyond360PassesEveryAngleOnTheWay) {
  transform.SetLocalEulerAngles({0, 0, 0});
  tween::LocalRotate(transform, {0, 0, 720}, 2.0f, RotateMode::Beyond360).SetEase(Ease::Linear);
  for (int quarter = 1; quarter <= 8; ++quarter) {
    // 720° in 2 s is 90° every 15 frames, close enough together to see each turn being made.
    Step(15);
    EXPECT_TRUE(SameRotation(transform.localRotation(), EulerToQuat({0, 0, 90.0f * quarter}))) << quarter;
  }
}

TEST_F(TweenRotation, EndlessIncrementalSpinKeepsTurningAndStopsWhereKilled) {
  // A steady spin of 90° per second about z that resumes from where it was stopped.
  transform.SetLocalEulerAngles({0, 0, 30});
  auto spin = [&] {
    return tween::LocalRotate(transform, {0, 0, 90}, 1.0f, RotateMode::Beyond360)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(engine::kLoopForever, LoopType::Incremental);
  };
  Tween t = spin();
  Step(150);  // 2.5 s
  // Two whole loops of 90° and half of a third make 225°, on top of the 30° it started from.
  EXPECT_TRUE(SameRotation(transform.localRotation(), EulerToQuat({0, 0, 30 + 225})));
  EXPECT_EQ(engine::tween::Kill(transform), 1);
  EXPECT_FALSE(t.IsActive());
  Step(30);
  EXPECT_TRUE(SameRotation(transform.localRotation(), EulerToQuat({0, 0, 255})));
  // A relative tween reads its start anew, so this spin goes on from 255° and reaches 345° after
  // one second.
  spin();
  Step(60);
  EXPECT_TRUE(SameRotation(transform.localRotation(), EulerToQuat({0, 0, 345})));
}

TEST_F(TweenRotation, EndlessSpinStaysExactAfterManyTurns) {
  // Rolling forward: −360° about x each second, forever.
  tween::LocalRotate(transform, {-360, 0, 0}, 1.0f, RotateMode::Beyond360)
      .SetRelative()
      .SetEase(Ease::Linear)
      .SetLoops(engine::kLoopForever, LoopType::Incremental);
  Step(60 * 3000 + 15);  // 3000 turns and a quarter
  // The comparison allows about half a degree, so hardly any error may build up over more than a
  // million degrees.
  EXPECT_TRUE(SameRotation(transform.localRotation(), EulerToQuat({-90, 0, 0})));
}

TEST_F(TweenRotation, RotateBysAddUpInsteadOfOverridingEachOther) {
  transform.SetLocalEulerAngles({0, 10, 0});
  tween::LocalRotateBy(transform, {0, 90, 0}, 1.0f).SetEase(Ease::Linear);
  tween::LocalRotateBy(transform, {0, 45, 0}, 0.5f).SetEase(Ease::InCubic);
  Step(30);
  // After 0.5 s the linear turn has added half of its 90° and the shorter one all of its 45°. The
  // latter is at its end, so its easing no longer matters.
  EXPECT_TRUE(SameRotation(transform.localRotation(), EulerToQuat({0, 10 + 45 + 45, 0})));
  // Each rotate-by adds only its own share per frame, so this turn survives: 100 - 100 + the
  // remaining 45 leaves 45°.
  transform.Rotate({0, -100, 0});  // someone else turns it meanwhile: that stays
  Step(30);
  EXPECT_TRUE(SameRotation(transform.localRotation(), EulerToQuat({0, 10 + 90 + 45 - 100, 0})));
}

TEST_F(TweenRotation, YoyoRotateByTurnsBackToWhereItBegan) {
  transform.SetLocalEulerAngles({0, 0, 0});
  tween::LocalRotateBy(transform, {0, 0, 60}, 0.5f).SetLoops(2, LoopType::Yoyo);
  // Two loops of 30 frames: out to 60° and back by the same amount, whatever the easing.
  Step(60);
  EXPECT_TRUE(SameRotation(transform.localRotation(), EulerToQuat({0, 0, 0})));
}

}  // namespace
