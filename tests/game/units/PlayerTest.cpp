/*
 * Runs the player against the game controller and a follow camera: its level sets the camera
 * offset, and its death ends the level as a loss before the finish line or a win after it. A test
 * first makes the player and steps one frame, so that it starts and registers; later events land
 * in the fixture's journal, whose order is then checked.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/units/CameraController.h"
#include "tests/game/units/UnitsFixture.h"

namespace {

using ::testing::ElementsAre;
using units_tests::UnitsFixture;

// The game controller with a follow camera whose offset runs from (0, 4, -6) to (0, 9, -16).
class PlayerTest : public UnitsFixture {
 protected:
  PlayerTest() {
    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    camera = &cameraObject.AddComponent<CameraController>();
    camera->offsetMin = {0, 4, -6};
    camera->offsetMax = {0, 9, -16};
    // With x at 3, the finish offset cannot be mistaken for a level offset, whose x stays 0.
    camera->offsetFinish = {3, 5, 4};
    camera->rotationFinish = {20, -60, 0};
    engine::FieldCollector fields;
    game->Fields(fields);
    // The camera goes in through the first collected field, so that field must remain the
    // controller's camera reference.
    fields.items.at(0).type->setReference(fields.items.at(0).value, camera);
  }

  CameraController* camera = nullptr;
};

TEST_F(PlayerTest, StartRegistersThePlayerAndPutsTheCameraBehindItAtItsLevel) {
  Track();
  Player& player = MakePlayer({1, 0, 10}, 5);
  Step();
  EXPECT_EQ(game->Player(), &player);
  ASSERT_EQ(game->CameraController(), camera);
  // Level 5 of 25: a fifth of the way from the near to the far offset.
  EXPECT_NEAR(camera->Offset().y, 5.0f, 1e-4f);
  EXPECT_NEAR(camera->Offset().z, -8.0f, 1e-4f);
  // Unit z 10 plus offset -8 gives 2.
  EXPECT_NEAR(camera->transform().position().z, 2.0f, 1e-4f) << "the camera jumped behind the unit";

  // The argument is a rope material, not a count: the call raises the level by one, to 6, so z
  // becomes -8.4.
  player.AddRope(-1);
  EXPECT_NEAR(camera->Offset().z, -6.0f - 10.0f * 6.0f / 25.0f, 1e-4f) << "every level change moves the camera";
}

TEST_F(PlayerTest, AFallEndsTheLevelAsALossTheDieDelayLater) {
  struct Row {
    float y;
    bool dies;
  };
  for (const Row row : {Row{-9.999f, false}, Row{-10.0f, true}}) {
    journal.clear();
    Player& player = MakePlayer({0, row.y, 0});
    // The height is checked in the player's first frame. A fall takes no levels, so the journal
    // shows no rope removal before the death.
    Step();
    EXPECT_EQ(player.Dead(), row.dies) << "at height " << row.y;
    Step(Frames(1.5) + 1);
    if (row.dies) {
      EXPECT_THAT(journal, ElementsAre("level 1", "ropes init at level 1", "die", "level end loss"));
    } else {
      EXPECT_THAT(journal, ElementsAre("level 1", "ropes init at level 1"));
      // The survivor must go before the next row makes its own player; the falling one is removed
      // by its death.
      engine::Destroy(player.gameObject());
      Step();
    }
  }
}

TEST_F(PlayerTest, LevelOneHitByABiggerEnemyLosesItsRopeAndTheLevel) {
  Track();
  Player& player = MakePlayer({0, 0, 0}, 1);
  Step();
  game->LevelStart();
  engine::GameObject& enemy = engine::GameObject::Create("Enemy");
  player.EnemyDamage(enemy.transform());
  EXPECT_TRUE(player.Dead());
  Step(Frames(1.5) + 1);
  EXPECT_EQ(journal.back(), "level end loss");
  EXPECT_EQ(game->Player(), nullptr) << "the removed player reads as none";
}

TEST_F(PlayerTest, AfterTheFinishLineTheCameraTurnsToTheFinishViewAndAnyDeathIsAWin) {
  Track();
  Player& player = MakePlayer({0, 0, 0}, 3);
  Step();
  game->LevelStart();
  player.Finish();
  EXPECT_TRUE(player.Finished());
  EXPECT_EQ(camera->Offset(), glm::vec3(3, 5, 4));
  // At level 4 the level offset would have z = -7.6, so an unchanged offset shows that the finish
  // view holds.
  player.AddRope(-1);
  EXPECT_EQ(camera->Offset(), glm::vec3(3, 5, 4)) << "level changes no longer move the camera";

  player.transform().SetPosition({0, -12, 30});  // falls off after the line
  // One frame to notice the fall, then 91 for the delay, as in the fall test.
  Step(Frames(1.5) + 2);
  EXPECT_EQ(journal.back(), "level end win");
}

TEST_F(PlayerTest, KeypadPlusAndMinusAddAndTakeARope) {
  Track();
  const Player& player = MakePlayer({0, 0, 0}, 2);
  Step();
  journal.clear();
  // The idle frame between the presses keeps the two changes apart; in each, the level is
  // announced before the ropes are told.
  script.PressKey(engine::Key::KeypadPlus).NextFrame().NextFrame().PressKey(engine::Key::KeypadMinus);
  Step(4);
  EXPECT_THAT(journal, ElementsAre("level 3", "ropes add -1", "level 2", "ropes remove 1 thrown"));
  EXPECT_EQ(player.Level(), 2);
}

}  // namespace
