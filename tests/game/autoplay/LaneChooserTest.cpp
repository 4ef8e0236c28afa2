#include <gtest/gtest.h>

#include "game/autoplay/LaneChooser.h"

namespace {

// The unit at x 0, z 0, running at 9 units a second and steering at 10, with a half width of 0.5.
LaneView Unit() { return LaneView{}; }

Sighting Box(float x, float z, float value, float halfWidth = 0.8f) {
  return {x - halfWidth, x + halfWidth, z - 0.5f, z + 0.5f, value};
}

struct LaneCase {
  const char* name;
  std::vector<Sighting> ahead;
  float startTarget;
  float expectMin;
  float expectMax;
};

class LaneChooserCases : public ::testing::TestWithParam<LaneCase> {};

TEST_P(LaneChooserCases, ChoosesASensibleLane) {
  const LaneCase& c = GetParam();
  const float x = LaneChooser::Choose(Unit(), c.ahead, c.startTarget);
  EXPECT_GE(x, c.expectMin) << c.name;
  EXPECT_LE(x, c.expectMax) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Track, LaneChooserCases,
    ::testing::Values(LaneCase{"an empty track keeps the line", {}, 1.5f, 1.5f, 1.5f},
                      // A block from -0.5 to 1.1 just right of the unit's line: the ring (half width 0.5) passes
                      // it on the nearer, left side, with no more steering than that needs.
                      LaneCase{"a block ahead is passed on its nearer side", {Box(0.3f, 10, -30)}, 0.0f, -2.0f, -1.0f},
                      LaneCase{"a coin to the side draws the unit over", {Box(2.5f, 12, 1, 0.5f)}, 0.0f, 1.5f, 3.5f},
                      LaneCase{"a rope beats a coin on the other side",
                               {Box(-2.5f, 12, 1, 0.5f), Box(2.5f, 12, 4, 0.6f)},
                               0.0f,
                               1.5f,
                               3.5f},
                      LaneCase{"a coin behind a block is not worth the cut",
                               {Box(0, 8, -30), Box(0, 12, 1, 0.5f), Box(3, 12, 1, 0.5f)},
                               0.0f,
                               2.0f,
                               4.0f},
                      // Too close to get round at 10 a second after a start at 0: 0.3 units ahead gives 0.33 of
                      // sideways reach, so every lane hits it and the line is kept.
                      LaneCase{
                          "a block too close to dodge changes nothing", {Box(0, 0.3f, -30, 2.0f)}, 0.0f, -0.01f, 0.01f},
                      LaneCase{"things past the look-ahead are ignored", {Box(3, 45, 4, 0.6f)}, 0.0f, 0.0f, 0.0f},
                      LaneCase{"things behind the unit are ignored", {Box(3, -3, 4, 0.6f)}, 0.0f, 0.0f, 0.0f}),
    [](const ::testing::TestParamInfo<LaneCase>& param) {
      std::string name = param.param.name;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST(LaneChooser, ALaneIsOnlySafeIfTheWayThereMissesTheBlock) {
  // A wide block right ahead leaves a gap at the far left only; a coin on the right behind it
  // cannot be reached in time without sweeping through the block.
  const std::vector<Sighting> ahead = {{-2.5f, 4.0f, 3.0f, 4.0f, -30.0f}, Box(3.5f, 12, 1, 0.4f)};
  const float x = LaneChooser::Choose(Unit(), ahead, 0.0f);
  EXPECT_LE(x, -2.5f - 0.5f) << "the ring's clearance stays clear of the block's edge";
  EXPECT_LT(LaneChooser::Score(Unit(), ahead, 3.5f, 0.0f), LaneChooser::Score(Unit(), ahead, x, 0.0f));
}

TEST(LaneChooser, StaysInsideTheTrack) {
  LaneView view = Unit();
  view.xMin = -2.0f;
  view.xMax = 2.0f;
  // The rope's edge at 2.2 is within the ring's reach (0.3) from the track's edge only.
  const float x = LaneChooser::Choose(view, {Box(2.5f, 10, 4, 0.3f)}, 0.0f);
  EXPECT_EQ(x, 2.0f);
}

}  // namespace
