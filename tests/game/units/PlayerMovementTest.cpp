#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/game/units/UnitsFixture.h"

namespace {

using units_tests::kBlockingLayer;
using units_tests::UnitsFixture;

class PlayerMovementTest : public UnitsFixture {
 protected:
  /// A running player at the origin on the track.
  Player& Runner(int level = 1) {
    Track();
    Player& player = MakePlayer({0, 0, 0}, level);
    Step();
    game->LevelStart();
    return player;
  }
  /// A finger goes down and, a frame later, moves by the share of the screen width; returns the
  /// sideways movement of the unit in the frame of the move.
  float Drag(Player& player, float share) {
    script.Press({540, 600});
    Step();
    const float x = player.transform().position().x;
    script.MoveTo({540 + share * 1080.0f, 600});
    Step();
    return player.transform().position().x - x;
  }
  /// A tall block on the blocking layer spanning x from left to right, z from near to far.
  void Block(float left, float right, float nearZ, float farZ) {
    Box("Block", {(left + right) / 2, 1.0f, (nearZ + farZ) / 2}, {right - left, 4.0f, farZ - nearZ}, kBlockingLayer);
  }
};

TEST_F(PlayerMovementTest, ADragMovesTheUnitByItsShareOfTheScreenTimesSideSpeedWhileItRuns) {
  Player& player = Runner();
  const float z = player.transform().position().z;
  EXPECT_NEAR(Drag(player, 0.25f), 0.25f * 5.0f, 1e-4f);
  EXPECT_NEAR(Drag(player, -0.1f), -0.5f, 1e-4f);
  EXPECT_NEAR(player.transform().position().z - z, 4 * 5.0f / 60.0f, 1e-4f) << "forward at speed, 4 frames";
}

struct SideCase {
  const char* name;
  std::optional<float> blockGap;  // distance to the near face of a block on the side dragged toward
  float bound;                    // xBounds is (-bound, bound)
  float share;                    // of the screen width; sideSpeed 5
  float expected;
};

class SideClamp : public PlayerMovementTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(SideClamp, BlocksAtTheSidesAndTheBoundsLimitTheDrag) {
  const SideCase c = GetParam();
  Player& player = Runner();
  Steering(player).xBounds = {-c.bound, c.bound};
  const float side = c.share > 0 ? 1.0f : -1.0f;
  if (c.blockGap) {
    const float nearFace = side * *c.blockGap;
    Block(std::min(nearFace, nearFace + side), std::max(nearFace, nearFace + side), -1.0f, 1.0f);
  }
  EXPECT_NEAR(Drag(player, c.share), c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, SideClamp,
                         ::testing::Values(SideCase{"far", 3.0f, 10, 1.0f, 2.5f},
                                           SideCase{"farLeft", 3.0f, 10, -1.0f, -2.5f},
                                           SideCase{"tooClose", 0.3f, 10, 0.1f, -0.2f},  // moves away
                                           SideCase{"beyondRays", 10.5f, 10, 1.0f, 5.0f},
                                           SideCase{"none", std::nullopt, 10, 1.0f, 5.0f},
                                           SideCase{"bounds", std::nullopt, 3, 1.0f, 3.0f},
                                           SideCase{"zeroBounds", std::nullopt, 0, 1.0f, 0.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

struct LaneCase {
  const char* name;
  float blockLeft, blockRight;  // x span of the block right ahead
  bool steerLeft;
  float expected;  // offset taken in the blocked frame
};

class LaneSearch : public PlayerMovementTest, public ::testing::WithParamInterface<LaneCase> {};

TEST_P(LaneSearch, BlockedAheadTheUnitStepsToTheNearestFreeLanePlusClearance) {
  const LaneCase c = GetParam();
  Player& player = Runner();
  Block(c.blockLeft, c.blockRight, 0.3f, 0.45f);
  if (c.steerLeft) script.KeyDown(engine::Key::LeftArrow);
  Step();
  EXPECT_NEAR(player.transform().position().x, c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, LaneSearch,
                         ::testing::Values(LaneCase{"leftLaneAtPoint3", -0.25f, 5.0f, true, -0.8f},
                                           LaneCase{"onlyRightAtPoint4", -5.0f, 0.35f, true, 0.9f},
                                           LaneCase{"noLane", -5.0f, 5.0f, true, -1.0f},
                                           LaneCase{"noSteeringSearchesRightFirst", -0.25f, 0.25f, false, 0.8f},
                                           // Ten candidates only: the free lane at -1.1 is out of reach.
                                           LaneCase{"laneJustBeyondReach", -1.05f, 5.0f, true, -1.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PlayerMovementTest, AKnockBackPullsTheUnitAwayAndTakesTheSteeringForAWhile) {
  Player& player = Runner(7);
  engine::GameObject& enemy = engine::GameObject::Create("Enemy");
  enemy.transform().SetPosition({-1.0f, 0.0f, 1.0f});
  player.EnemyDamage(enemy.transform());
  EXPECT_EQ(player.Level(), 4) << "7 loses 7 / 2 = 3";
  EXPECT_THAT(journal, ::testing::Contains("ropes remove 3 thrown"));
  EXPECT_FALSE(Steering(player).CanControl());

  // The drag is ignored; the unit covers 0.8 of the way to x = 1 each frame.
  script.Press({540, 600});
  Step();
  EXPECT_NEAR(player.transform().position().x, 0.8f, 1e-4f);
  script.MoveTo({1080, 600});
  Step();
  EXPECT_NEAR(player.transform().position().x, 0.96f, 1e-4f);
  Step(Frames(0.4));
  EXPECT_TRUE(Steering(player).CanControl());
  const float x = player.transform().position().x;
  script.MoveTo({540, 600});
  Step();
  EXPECT_NEAR(player.transform().position().x - x, -2.5f, 1e-4f) << "steering is back";
}

TEST_F(PlayerMovementTest, KnockBackLossAndDirectionFollowTheLevelAndTheEnemysSide) {
  struct Row {
    int level;
    float enemyX;
    int levelAfter;
    float pushX;
  };
  Track();
  for (const Row row : {Row{3, 0.0f, 2, -1.0f}, Row{2, 0.5f, 1, -1.0f}, Row{10, -0.5f, 5, 1.0f}}) {
    Player& player = MakePlayer({0, 0, 0}, row.level);
    Steering(player).pushLerpValue = 1.0f;
    Step();
    game->LevelStart();
    engine::GameObject& enemy = engine::GameObject::Create("Enemy");
    enemy.transform().SetPosition({row.enemyX, 0.0f, 1.0f});
    player.EnemyDamage(enemy.transform());
    Step();
    EXPECT_EQ(player.Level(), row.levelAfter) << "level " << row.level;
    EXPECT_FLOAT_EQ(player.transform().position().x, row.pushX) << "enemy at x " << row.enemyX;
    for (engine::GameObject* go : {&player.gameObject(), &enemy}) engine::Destroy(*go);
    Step();
  }
}

TEST_F(PlayerMovementTest, EachFinishWallAddsSpeedForTheRestOfTheLevel) {
  Player& player = Runner();
  player.FinishWallBreak();
  player.FinishWallBreak();
  EXPECT_FLOAT_EQ(player.movement->speed, 6.0f);
  const float z = player.transform().position().z;
  Step();
  EXPECT_NEAR(player.transform().position().z - z, 6.0f / 60.0f, 1e-5f);
}

// Keys and the stick feed the same sideways drag a finger gives: a held key drags 0.6 screen
// widths per second, so sideSpeed 5 moves the unit 3 per second.
TEST_F(PlayerMovementTest, KeysAndTheStickSteerThroughTheDragAndAFingerWins) {
  Player& player = Runner();
  const auto MovedInASecond = [&] {
    const float x = player.transform().position().x;
    Step(60);
    return player.transform().position().x - x;
  };
  script.KeyDown(engine::Key::RightArrow);
  EXPECT_NEAR(MovedInASecond(), 3.0f, 1e-3f);
  script.KeyUp(engine::Key::RightArrow).KeyDown(engine::Key::A);
  EXPECT_NEAR(MovedInASecond(), -3.0f, 1e-3f);
  script.KeyDown(engine::Key::D);
  EXPECT_NEAR(MovedInASecond(), 0.0f, 1e-3f) << "left and right together cancel";
  script.KeyUp(engine::Key::A).KeyUp(engine::Key::D);

  script.PlugGamepad(4).MoveGamepadAxis(engine::GamepadAxis::LeftX, -0.5f, 4);
  EXPECT_NEAR(MovedInASecond(), -1.5f, 1e-3f);
  script.MoveGamepadAxis(engine::GamepadAxis::LeftX, 0.1f, 4);
  EXPECT_NEAR(MovedInASecond(), 0.0f, 1e-3f) << "inside the dead zone";
  script.MoveGamepadAxis(engine::GamepadAxis::LeftX, 1.0f, 4);
  script.Press({540, 600});  // a finger held still on the screen
  EXPECT_NEAR(MovedInASecond(), 0.0f, 1e-3f) << "a finger on the screen wins over the stick";
  script.Release();
  Step();
  script.UnplugGamepad(4);
  EXPECT_NEAR(MovedInASecond(), 0.0f, 1e-3f) << "an unplugged stick steers no more";
}

}  // namespace
