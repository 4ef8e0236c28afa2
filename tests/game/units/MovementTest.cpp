#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/game/units/UnitsFixture.h"

namespace {

using units_tests::UnitsFixture;

class MovementTest : public UnitsFixture {};

struct ReachCase {
  int level;         // ring radius 0 at level 1, 0.4 at level 6
  bool wasGrounded;  // grounded at the check before
  float lift;        // how far above its riding height the unit is at the check
  bool grounded;
};

class GroundReach : public MovementTest, public ::testing::WithParamInterface<ReachCase> {};

// With groundedOffset 0.5 the unit rides at 0.5 + ring radius above the track. The ray reaches
// down from 1 above the centre over groundedOffset + 1 + radius, half as far again once grounded.
TEST_P(GroundReach, ReachIsLongerOnceGroundedAndSnapsToTheRidingHeight) {
  const ReachCase c = GetParam();
  Track();
  Unit& unit = MakeUnit({2, 5, 7}, c.level);
  unit.movement->groundedOffset = 0.5f;
  Step();  // starts the unit; from 5 up nothing is in reach
  ASSERT_FALSE(unit.Grounded());
  const float ride = 0.5f + unit.Height();
  if (c.wasGrounded) {
    unit.transform().SetPosition({2, ride - 0.01f, 7});  // just within the short reach
    Step();
    ASSERT_TRUE(unit.Grounded());
  }
  unit.transform().SetPosition({2, ride + c.lift, 7});
  Step();
  EXPECT_EQ(unit.Grounded(), c.grounded);
  const glm::vec3 expected(2.0f, c.grounded ? ride : ride + c.lift, 7.0f);
  EXPECT_NEAR(unit.transform().position().y, expected.y, 1e-4f);
  EXPECT_EQ(unit.transform().position().x, expected.x);
  EXPECT_EQ(unit.transform().position().z, expected.z);
}

INSTANTIATE_TEST_SUITE_P(Table, GroundReach,
                         ::testing::Values(ReachCase{1, false, 0.05f, false},  // just out of the short reach
                                           ReachCase{1, false, -0.05f, true},  // came down into it
                                           ReachCase{1, true, 0.7f, true},     // a dip within 1.5 × 1.5
                                           ReachCase{1, true, 0.8f, false},    // a dip beyond it
                                           ReachCase{6, true, 0.9f, true},     // the ring radius adds reach
                                           ReachCase{6, true, 1.0f, false}));

TEST_F(MovementTest, ARisingUnitCastsNoGroundRayAndAGroundedOneFeelsNoGravity) {
  Track();
  Player& unit = MakePlayer({0, -0.05f, 0});  // just within the reach of the ground ray
  Steering(unit).gravity = 20.0f;
  Step();
  game->LevelStart();
  Step();
  ASSERT_TRUE(unit.Grounded());
  Step(10);
  EXPECT_FLOAT_EQ(unit.movement->UpSpeed(), 0.0f) << "grounded: gravity returns 0 and resets the speed";
  EXPECT_NEAR(unit.transform().position().y, 0.0f, 1e-5f);

  unit.Jump();
  Step();
  EXPECT_FALSE(unit.Grounded()) << "rising over the track, yet not grounded";
  EXPECT_GT(unit.transform().position().y, 0.0f);
  // Up and back down onto the track: 5 / 20 s up, as long down.
  Step(Frames(0.6));
  EXPECT_TRUE(unit.Grounded());
  EXPECT_NEAR(unit.transform().position().y, 0.0f, 1e-5f);
}

TEST_F(MovementTest, VerticalSpeedIsCappedBothWays) {
  struct Row {
    float gravity;
    float expectedSpeed;
  };
  for (const Row row : {Row{100.0f, -3.0f}, Row{-100.0f, 4.0f}}) {
    Player& unit = MakePlayer({0, 0, 0});  // no track: airborne
    Steering(unit).gravity = row.gravity;
    Steering(unit).maxFallSpeed = 3.0f;
    Steering(unit).jumpSpeed = 4.0f;
    Step();
    game->LevelStart();
    const float y = unit.transform().position().y;
    Step(30);
    EXPECT_FLOAT_EQ(unit.movement->UpSpeed(), row.expectedSpeed) << "gravity " << row.gravity;
    const float before = unit.transform().position().y;
    Step();
    EXPECT_NEAR(unit.transform().position().y - before, row.expectedSpeed / 60.0f, 1e-4f);
    EXPECT_NE(unit.transform().position().y, y);
    engine::Destroy(unit.gameObject());
    Step();
  }
}

TEST_F(MovementTest, RunsFromTheLevelStartAndStopsForGoodAtTheLevelEnd) {
  Unit& unit = MakeUnit({0, 0, 0});
  Step();
  EXPECT_FALSE(unit.CanMove()) << "still until the first touch";
  game->LevelStart();
  game->LevelStart();  // every touch raises it again
  EXPECT_TRUE(unit.CanMove());
  game->LevelEnd(true);
  EXPECT_FALSE(unit.CanMove()) << "a won level stops the unit too";
  game->LevelStart();
  unit.StopDrill();
  EXPECT_FALSE(unit.CanMove()) << "nothing sets an ended level running again";
}

TEST_F(MovementTest, ADeadUnitStaysStillWhateverAsksItToRun) {
  Player& unit = MakePlayer({0, 0, 0}, 2);
  Step();
  game->LevelStart();
  unit.StartDrill();
  unit.TakeDamage(2, true);  // the drill eats the last ropes
  unit.StopDrill();
  game->LevelStart();  // a touch during the death delay
  EXPECT_FALSE(unit.CanMove());
  const float z = unit.transform().position().z;
  Step(Frames(1.0));
  EXPECT_EQ(unit.transform().position().z, z) << "a dead unit runs nowhere";
}

TEST_F(MovementTest, AMoveTargetPullsTheUnitEvenWhileItMayNotRun) {
  Unit& unit = MakeUnit({0, 0, 0});
  engine::GameObject& target = engine::GameObject::Create("Target");
  target.transform().SetPosition({10, 0, 20});
  unit.movement->SetMoveTarget(&target.transform());
  Step();
  ASSERT_FALSE(unit.CanMove());
  EXPECT_NEAR(unit.transform().position().x, 4.0f, 1e-4f);
  EXPECT_NEAR(unit.transform().position().z, 8.0f, 1e-4f);
  Step();
  EXPECT_NEAR(unit.transform().position().z, 8.0f + 12.0f * 0.4f, 1e-4f);
}

}  // namespace
