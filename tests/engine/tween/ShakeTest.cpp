// The scale shake: bounded by its strength, fading out, and back at rest when it ends.

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/tween/Shake.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using namespace tween_test;
using engine::ShakeOffset;
using engine::ShakeSettings;
using engine::Tween;
namespace tween = engine::tween;

using ScaleShake = TweenFixture;

// Steps scale shakes frame by frame and also samples the offset function directly, checking
// bounds, decay, end values and repeatability. Largest reduces an offset to its greatest absolute
// component, so one number can be compared whichever axis swings furthest. The fixture tests read
// the shake back through the transform's scale, so each sets a known scale before starting one.
float Largest(const glm::vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

TEST_F(ScaleShake, SwingsWithinItsStrengthFadesAndReturnsToRest) {
  transform.SetLocalScale({2, 2, 2});
  int completions = 0;
  Tween shake = tween::ShakeScale(transform, 0.5f, 0.5f, 10, 0.0f, true).OnComplete([&] { ++completions; });
  float firstHalf = 0.0f;
  float secondHalf = 0.0f;
  int signChanges = 0;
  float previous = 0.0f;
  for (int frame = 1; frame < 30; ++frame) {
    Step();
    const glm::vec3 offset = transform.localScale() - glm::vec3(2.0f);
    EXPECT_FLOAT_EQ(offset.x, offset.y) << "without randomness all axes swing together";
    EXPECT_FLOAT_EQ(offset.x, offset.z);
    EXPECT_LE(Largest(offset), 0.5f + 1e-5f);
    float& half = frame < 15 ? firstHalf : secondHalf;
    half = std::max(half, Largest(offset));
    if (offset.x * previous < 0.0f) ++signChanges;
    // The last non-zero offset is kept, so a frame that lands exactly on zero does not hide a
    // crossing: +0.1, 0, -0.1 still counts as one change.
    if (offset.x != 0.0f) previous = offset.x;
  }
  EXPECT_GT(firstHalf, 0.25f);
  EXPECT_LT(secondHalf, firstHalf) << "fading out";
  EXPECT_GE(signChanges, 3) << "it swings back and forth, not one way";
  Step();
  EXPECT_FALSE(shake.IsActive());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(transform.localScale(), glm::vec3(2.0f));
}

TEST(ShakeOffset, IsZeroAtBothEndsAndTheSameForTheSameSeed) {
  ShakeSettings s;
  s.strength = glm::vec3(1.0f, 2.0f, 0.5f);
  s.randomness = 90.0f;
  s.fadeOut = false;
  float largest = 0.0f;
  bool axesDiffer = false;
  for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
    const glm::vec3 a = ShakeOffset(s, 7u, 1.0f, t);
    EXPECT_EQ(a, ShakeOffset(s, 7u, 1.0f, t));
    EXPECT_LE(std::abs(a.x), 1.0f + 1e-5f);
    EXPECT_LE(std::abs(a.y), 2.0f + 1e-5f);
    EXPECT_LE(std::abs(a.z), 0.5f + 1e-5f);
    largest = std::max(largest, Largest(a));
    // The strengths of x and y are 1 and 2, so axes swinging together would give x = y / 2, for
    // example (0.4, 0.8).
    if (std::abs(a.x - a.y / 2.0f) > 1e-3f) axesDiffer = true;
  }
  EXPECT_GT(largest, 0.5f);
  EXPECT_TRUE(axesDiffer) << "randomness turns the swings off the diagonal";
  // The ends are asked for exactly, because adding 0.01 over and over in float need not land on 1.
  EXPECT_EQ(ShakeOffset(s, 7u, 1.0f, 0.0f), glm::vec3(0.0f));
  EXPECT_EQ(ShakeOffset(s, 7u, 1.0f, 1.0f), glm::vec3(0.0f));
  EXPECT_NE(ShakeOffset(s, 7u, 1.0f, 0.33f), ShakeOffset(s, 8u, 1.0f, 0.33f));
}

TEST_F(ScaleShake, SameRandomSeedGivesTheSameShake) {
  auto run = [&] {
    engine::Random::InitState(42);
    transform.SetLocalScale({1, 1, 1});
    tween::ShakeScale(transform, 0.5f, 0.3f, 10, 90.0f);
    Step(10);
    return transform.localScale();
  };
  const glm::vec3 first = run();
  // With the 10 frames inside run, 40 have passed, so the first shake is over and cannot write
  // into the second run.
  Step(30);
  EXPECT_EQ(run(), first);
}

}  // namespace
