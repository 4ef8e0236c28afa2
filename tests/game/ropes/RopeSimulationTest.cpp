#include <cmath>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "tests/game/ropes/RopeTrailFixture.h"

namespace {

class RopeSimulationTest : public rope_testing::RopeTrailFixture {
 protected:
  /// Runs the unit along x = lane(z) at `step` forward per frame for `frames` frames.
  template <class Lane>
  void Run(int frames, float step, Lane lane) {
    for (int f = 0; f < frames; ++f) {
      const float z = unit->transform().position().z + step;
      unit->transform().SetPosition({lane(z), 1.0f, z});
      Step();
    }
  }
  void RunStraight(int frames, float step = 0.1f) {
    Run(frames, step, [](float) { return 0.0f; });
  }
  /// The distance of p from the segment a-b.
  static float OffSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float t = glm::dot(ab, ab) > 0.0f ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, a + t * ab);
  }
};

TEST_F(RopeSimulationTest, InitRecordsTheStraightTrailTailFirstAndDetachesThePoints) {
  MakeUnit(2, 25, 5);
  ASSERT_EQ(simulation->path.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(simulation->path[i].position.z, -0.5f * static_cast<float>(4 - i), 1e-5f);
    EXPECT_NEAR(simulation->path[i].deltaDistance, i == 0 ? 0.0f : 0.5f, 1e-5f);
    EXPECT_EQ(Point(i).transform().parent(), nullptr) << "the trail no longer moves with the unit";
  }
}

TEST_F(RopeSimulationTest, AStillUnitRecordsNothingWhetherOrNotItMayMove) {
  MakeUnit(2, 25, 5);
  const glm::vec3 tail = Point(4).transform().position();
  Step(30);
  EXPECT_EQ(simulation->path.size(), 5u);
  // Standing still while allowed to run (a unit waiting at a wall) adds no empty segments either.
  movement->EnableMove();
  RunStraight(10);
  const std::size_t moving = simulation->path.size();
  Step(120);
  EXPECT_EQ(simulation->path.size(), moving);
  movement->DisableMove();
  unit->transform().SetPosition({0, 1, 20});
  Step(10);
  EXPECT_EQ(simulation->path.size(), moving);
  EXPECT_NE(Point(4).transform().position(), tail) << "it did move while running";
}

// After a straight run longer than the trail: point 0 on the newest position, point i 0.5 i
// behind it, and the path trimmed to what the last point needs.
TEST_F(RopeSimulationTest, AfterAStraightRunThePointsLieEvenlyBehindTheUnit) {
  MakeUnit(2, 25, 5);
  movement->EnableMove();
  RunStraight(100);
  const glm::vec3 newest = simulation->path.back().position;
  EXPECT_NEAR(newest.z, 10.0f, 1e-3f);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(glm::distance(Point(i).transform().position(), newest - glm::vec3(0, 0, 0.5f * i)), 0.0f, 1e-3f) << i;
  }
  // The trail is 2 long and the unit records every 0.1: about 20 segments are kept, not 100.
  EXPECT_LE(simulation->path.size(), 23u);
}

// A unit creeping forward (slowed, or pushed back and forth) records by length, not by frame: the
// path stays as short as a run at full speed, and the points still lie evenly behind the unit.
TEST_F(RopeSimulationTest, ACreepingUnitKeepsAPathAsShortAsItsTrail) {
  MakeUnit(2, 25, 5);
  movement->EnableMove();
  RunStraight(2000, 0.005f);
  const glm::vec3 newest = simulation->path.back().position;
  EXPECT_NEAR(newest.z, 10.0f, 1e-3f);
  EXPECT_LE(simulation->path.size(), 2.0f / simulation->minSegmentLength + 3.0f);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(glm::distance(Point(i).transform().position(), newest - glm::vec3(0, 0, 0.5f * i)), 0.0f, 1e-3f) << i;
  }
}

// A swerve stays in the trail: the points lie on the recorded curve, not on a line behind the
// unit; and every frame the last point lies between the two oldest kept positions.
TEST_F(RopeSimulationTest, ThePointsFollowTheRecordedSwerveAndThePathIsTrimmedBehindTheTail) {
  MakeUnit(2, 25, 6);
  movement->EnableMove();
  auto lane = [](float z) { return z > 2.0f ? 1.5f * std::sin((z - 2.0f) * 0.8f) : 0.0f; };
  float worstTail = 0.0f;
  for (int f = 0; f < 80; ++f) {
    Run(1, 0.1f, lane);
    const auto& path = simulation->path;
    worstTail = std::max(worstTail, OffSegment(Point(5).transform().position(), path[0].position, path[1].position));
  }
  EXPECT_LT(worstTail, 1e-4f);
  for (std::size_t i = 0; i < 6; ++i) {
    const glm::vec3 p = Point(i).transform().position();
    EXPECT_NEAR(p.x, lane(p.z), 0.03f) << "point " << i << " is on the swerve";
  }
  EXPECT_GT(std::abs(Point(3).transform().position().x - unit->transform().position().x), 0.1f)
      << "not simply behind the unit";
  // Arc length between neighbours along the path stays the spacing (chords are a bit shorter).
  for (std::size_t i = 1; i < 6; ++i) {
    const float chord = glm::distance(Point(i).transform().position(), Point(i - 1).transform().position());
    EXPECT_GT(chord, 0.45f);
    EXPECT_LE(chord, 0.5f + 1e-4f);
  }
}

TEST_F(RopeSimulationTest, APathTooShortLeavesTheFarPointsWhereTheyAre) {
  MakeUnit(2, 25, 4);
  simulation->path.erase(simulation->path.begin(), simulation->path.begin() + 2);  // keeps the newest 0.5 m
  const glm::vec3 far = Point(2).transform().position();
  const glm::vec3 tail = Point(3).transform().position();
  movement->EnableMove();
  RunStraight(1);  // the path now reaches 0.6 back from the unit
  EXPECT_NEAR(Point(1).transform().position().z, 0.1f - 0.5f, 1e-4f);
  EXPECT_EQ(Point(2).transform().position(), far);
  EXPECT_EQ(Point(3).transform().position(), tail);
  EXPECT_EQ(simulation->path.size(), 3u) << "nothing trimmed";
}

}  // namespace
