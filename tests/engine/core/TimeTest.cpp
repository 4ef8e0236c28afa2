/*
 * Checks the game clock against known frame lengths, and the random generator for repeatability
 * and range.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "tests/support/WorldFixture.h"

namespace {

class TimeTest : public testing_support::WorldFixture {};

// Sixty frames of 1/60 s give 1.0 s. Sixty more at scale 0.5 add 0.5 s of game time but a full
// second of real time, hence 1.5 against 2.0.
TEST_F(TimeTest, ScaledTimeFollowsTheTimeScaleAndRealTimeDoesNot) {
  Step(60);
  EXPECT_NEAR(engine::Time::time(), 1.0, 1e-9);
  EXPECT_EQ(engine::Time::frameCount(), 60);
  engine::Time::SetTimeScale(0.5f);
  Step(60);
  EXPECT_NEAR(engine::Time::time(), 1.5, 1e-6);
  EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 2.0, 1e-9);
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.5f / 60.0f);
  EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 1.0f / 60.0f);
  EXPECT_NEAR(engine::Time::smoothDeltaTime(), 0.5f / 60.0f, 1e-5);

  engine::LogCapture log;
  // A negative scale is refused with an error and the earlier 0.5 stays.
  engine::Time::SetTimeScale(-1.0f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
  EXPECT_TRUE(log.Contains("Time scale", engine::LogLevel::Error));
}

TEST_F(TimeTest, ALongStallCountsAsAtMostAThirdOfASecondOfGameTime) {
  // A 5 s frame advances game time by 1/3 s, while real time keeps the full 5 s.
  world.Step(5.0);
  EXPECT_NEAR(engine::Time::deltaTime(), 1.0f / 3.0f, 1e-6);
  EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 5.0, 1e-9);
}

TEST(RandomTest, SameSeedGivesTheSameDrawsWithinRange) {
  auto draw = [] {
    std::vector<float> v;
    for (int i = 0; i < 100; ++i) v.push_back(engine::Random::Range(-2.0f, 3.0f));
    return v;
  };
  engine::Random::InitState(7);
  const auto first = draw();
  // The generator's state is shared, so it must be seeded again before the second run.
  engine::Random::InitState(7);
  EXPECT_EQ(draw(), first);
  for (float f : first) {
    EXPECT_GE(f, -2.0f);
    EXPECT_LE(f, 3.0f);
  }
  for (int i = 0; i < 200; ++i) {
    // The integer range leaves out its upper bound, giving 0, 1 or 2; equal bounds return that
    // bound.
    const int n = engine::Random::Range(0, 3);
    EXPECT_TRUE(n >= 0 && n < 3);
  }
  EXPECT_EQ(engine::Random::Range(5, 5), 5);
}

}  // namespace
