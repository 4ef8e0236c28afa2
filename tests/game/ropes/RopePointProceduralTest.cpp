#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/ropes/RopeVariantFixture.h"

namespace {

// A lone procedural point chasing a leader object, owned by a unit of the fixture (which stands
// still; its own trail does not matter here).
class RopePointProceduralTest : public rope_testing::RopeVariantFixture {
 protected:
  void SetUp() override {
    MakeVariant<RopeSimulationProcedural>(2, 2, "procedural_point", [](RopeSimulationProcedural&) {});
    leader = &engine::GameObject::Create("Leader");
    engine::GameObject& go = engine::GameObject::Create("Lone");
    snake = &engine::GameObject::Create("Snake", &go.transform());
    point = &go.AddComponent<RopePointProcedural>();
    point->snakeMovementTransform = &snake->transform();
    point->groundMask = 1 << kTrackLayer;
    point->groundCheckDistance = 2.0f;
    point->Init(*unit, 0.0f, false);
  }

  /// The point at `from`, its leader at `to`, chasing with the given shares and no snaking.
  void Place(glm::vec3 from, glm::vec3 to, float lerpH, float lerpV) {
    point->transform().SetPosition(from);
    leader->transform().SetPosition(to);
    point->InitProceduralPoint(leader->transform(), lerpH, lerpV, 0.0f, 0.0f, 0.0f);
  }
  glm::vec3 At() const { return point->transform().position(); }

  engine::GameObject* leader = nullptr;
  engine::GameObject* snake = nullptr;
  RopePointProcedural* point = nullptr;
};

TEST_F(RopePointProceduralTest, FullSharesSitOnTheLeaderAndNeverSnake) {
  point->transform().SetPosition({3, 2, -4});
  point->InitProceduralPoint(leader->transform(), 1.0f, 1.0f, 0.5f, 1.0f, 0.3f);
  for (const glm::vec3 to : {glm::vec3(1, 1, 5), glm::vec3(-2, 4, 6)}) {
    leader->transform().SetPosition(to);
    Step();
    EXPECT_EQ(At(), to);
    EXPECT_EQ(snake->transform().localPosition(), glm::vec3(0.0f));
  }
}

struct ChaseCase {
  const char* what;
  glm::vec3 from, to;
  float lerpH, lerpV;
  glm::vec3 expected;  // after one frame
};

// The sideways and vertical steps are capped at maxOffset (1); a displaced point keeps closer
// behind its leader: depth gap × clamp(1 − 0.6 |step|, 0.3 … 1 sideways, 0.7 … 1 vertically).
TEST_F(RopePointProceduralTest, OneFrameOfChasing) {
  const ChaseCase cases[] = {
      {"3 to the side at half share: capped at 1, gap × 0.4", {3, 0, 0}, {0, 0, 0.5f}, 0.5f, 0.5f, {2, 0, 0.3f}},
      {"0.5 to the side: step 0.25, gap × 0.85", {0.5f, 0, -1}, {0, 0, 0}, 0.5f, 0.5f, {0.25f, 0, -0.85f}},
      {"far below: capped at 1, gap × 0.7", {0, -4, -1}, {0, 0, 0}, 0.5f, 0.5f, {0, -3, -0.7f}},
      {"0.5 below at half share: step 0.25, gap × 0.85", {0, 0, -1}, {0, 0.5f, 0}, 0.5f, 0.5f, {0, 0.25f, -0.85f}},
      {"level on raised track keeps its whole gap", {0, 5, -1}, {0, 5, 0}, 0.5f, 0.5f, {0, 5, -1}},
      {"level below the world's zero too", {0, -3, -1}, {0, -3, 0}, 0.5f, 0.5f, {0, -3, -1}},
  };
  for (const ChaseCase& c : cases) {
    SCOPED_TRACE(c.what);
    Place(c.from, c.to, c.lerpH, c.lerpV);
    Step();
    EXPECT_NEAR(At().x, c.expected.x, 1e-4f);
    EXPECT_NEAR(At().y, c.expected.y, 1e-4f);
    EXPECT_NEAR(At().z, c.expected.z, 1e-4f);
  }
}

TEST_F(RopePointProceduralTest, SnakingIsATriangleWaveOfItsAmplitude) {
  point->transform().SetPosition({0, 0, -0.5f});
  point->InitProceduralPoint(leader->transform(), 0.5f, 0.5f, 0.2f, 1.0f, 1.1f);
  EXPECT_NEAR(point->snakingCurrentOffset, 0.1f, 1e-5f) << "a start phase past 1 wraps";
  float lowest = 1.0f, highest = -1.0f;
  Step();
  const float first = snake->transform().localPosition().x;
  EXPECT_NEAR(first, 0.2f * (2.0f * (0.1f + 1.0f / 60.0f) - 1.0f), 1e-4f);
  for (int frame = 1; frame < 120; ++frame) {
    Step();
    const float s = snake->transform().localPosition().x;
    lowest = std::min(lowest, s);
    highest = std::max(highest, s);
  }
  EXPECT_NEAR(lowest, -0.2f, 1e-4f);
  EXPECT_NEAR(highest, 0.2f, 1e-4f);
  Step();
  // The phase stops at each of the two turns, so a period may run up to two frames long.
  EXPECT_NEAR(snake->transform().localPosition().x, first, 0.2f * 2.0f * 2.5f / 60.0f) << "back after 2 s";
}

TEST_F(RopePointProceduralTest, GroundedUnitsRestTheRingOnTheGroundUnderThePoint) {
  Ground(0.0f);
  unit->transform().SetPosition({0, 0.5f * unit->Height(), 0});  // lands on the ground
  Step();
  ASSERT_TRUE(unit->Grounded());
  const float rest = unit->GroundedOffset() + unit->Height();
  // The leader's height does not matter while there is ground within reach below.
  Place({0, 1.5f, -1}, {0, 6, 0}, 0.5f, 0.5f);
  Step();
  EXPECT_NEAR(At().y, rest, 1e-4f);
  EXPECT_NEAR(At().z, -0.7f, 1e-4f) << "the snap is a vertical step like any other";
  // Out of reach (2 below at most): the point chases its leader instead.
  Place({0, 3, -1}, {0, 6, 0}, 0.5f, 0.5f);
  Step();
  EXPECT_NEAR(At().y, 4.0f, 1e-4f);
}

TEST_F(RopePointProceduralTest, OnlyGroundOnTheMaskAndOnlyWhileTheUnitIsGroundedCounts) {
  Ground(0.0f);
  unit->transform().SetPosition({0, 0.5f * unit->Height(), 0});  // lands on the ground
  Step();
  ASSERT_TRUE(unit->Grounded());
  Ground(1.0f, 11);  // a block on another layer, between the point and the track
  Place({0, 1.5f, -1}, {0, 3, 0}, 0.5f, 0.5f);
  Step();
  EXPECT_NEAR(At().y, unit->GroundedOffset() + unit->Height(), 1e-4f);

  unit->Jump();  // the fixture's movement never lands again
  Step();
  ASSERT_FALSE(unit->Grounded());
  Place({0, 1, -1}, {0, 3, 0}, 0.5f, 0.5f);
  Step();
  EXPECT_NEAR(At().y, 2.0f, 1e-4f) << "in the air the point chases its leader's height";
}

TEST_F(RopePointProceduralTest, ALostLeaderOrADeadUnitLeavesThePointWhereItIs) {
  Place({1, 0, -1}, {0, 0, 0}, 0.5f, 0.5f);
  engine::LogCapture log;
  engine::Destroy(*leader);
  Step();  // the leader goes at the end of this frame
  const glm::vec3 left = At();
  Step(3);
  EXPECT_EQ(At(), left);

  engine::GameObject& other = engine::GameObject::Create("Other");
  point->InitProceduralPoint(other.transform(), 0.5f, 0.5f, 0.2f, 1.0f, 0.0f);
  unit->TakeDamage(unit->Level(), false);
  ASSERT_TRUE(unit->Dead());
  const glm::vec3 snaked = snake->transform().localPosition();
  Step(3);
  EXPECT_EQ(At(), left);
  EXPECT_EQ(snake->transform().localPosition(), snaked);
  EXPECT_FALSE(log.Contains("", engine::LogLevel::Error)) << log.Text();
}

}  // namespace
