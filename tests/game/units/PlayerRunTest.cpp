// The real main scene and first level, headless: a scripted finger starts the run and drags the
// player; leaving the track ends the level as a loss.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/PrefsStore.h"
#include "engine/registry/EngineComponents.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameC.h"
#include "game/registry/GameComponents.h"
#include "game/units/Player.h"
#include "game/units/PlayerMovement.h"
#include "tests/support/MainSceneFixture.h"

namespace {

class PlayerRunTest : public testing_support::MainSceneFixture {
 protected:
  PlayerRunTest() : MainSceneFixture({540.0f, 960.0f}) {}

  /// Steps until the level's player has started and the screen is uncovered.
  Player& LoadedPlayer() {
    for (int frame = 0; frame < 600 && !log.Contains("Screen uncovered"); ++frame) Step();
    GameC* game = GameC::Instance();
    Player* player = game ? game->Player() : nullptr;
    EXPECT_NE(player, nullptr);
    return *player;
  }
};

TEST_F(PlayerRunTest, TheFirstTouchStartsTheRunADragSteersAndAFallLosesTheLevel) {
  Player& player = LoadedPlayer();
  const float sideSpeed = dynamic_cast<PlayerMovement&>(*player.movement).sideSpeed;
  const glm::vec3 start = player.transform().position();
  Step(30);
  EXPECT_EQ(player.transform().position(), start) << "waits for the first touch";

  finger->Press({270, 300});
  Step();
  ASSERT_TRUE(player.CanMove()) << "the touch of the play area started the run";
  const float x = player.transform().position().x;
  finger->MoveTo({270 + 135, 300});  // a quarter of the screen's width
  Step();
  EXPECT_NEAR(player.transform().position().x - x, 0.25f * sideSpeed, 1e-4f);
  finger->Release();
  Step(30);
  EXPECT_GT(player.transform().position().z, start.z + 2.0f) << "runs on by itself";

  bool lost = false;
  int endFrame = -1;
  GameC::Instance()->OnLevelEnd.Subscribe([&](bool win) { lost = !win; });
  player.transform().SetPosition({0.0f, 0.5f, 5000.0f});  // no track under it here
  int deathFrame = -1;
  for (int frame = 0; frame < 600 && endFrame < 0; ++frame) {
    Step();
    if (log.Contains("Analytics - FailLevel")) endFrame = frame;
    if (deathFrame < 0 && GameC::Instance()->Player() && GameC::Instance()->Player()->Dead()) deathFrame = frame;
  }
  ASSERT_GE(deathFrame, 0) << "fell to the height limit";
  ASSERT_GE(endFrame, 0) << log.Text();
  EXPECT_TRUE(lost);
  EXPECT_NEAR(endFrame - deathFrame, 90, 1) << "the level ends dieDelay (1.5 s) after the death";
  EXPECT_EQ(GameC::Instance()->Player(), nullptr) << "the unit is gone";
}

}  // namespace
