/*
 * Runs the real main scene and checks the HUD as a player meets it: hint, level label, restart
 * button and coin counter. The constructor stores level 3 and steps once before it subscribes its
 * counters to the controller. Each test first waits for the log to report the uncovered screen,
 * then scripts touches or writes stored coins. The log thus serves both as the signal to go on and
 * as evidence, and is cleared at each uncover.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/PrefsStore.h"
#include "engine/registry/EngineComponents.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameC.h"
#include "game/core/SLS.h"
#include "game/registry/GameComponents.h"
#include "game/ui/CoinsPulseUI.h"
#include "game/ui/MenuUI.h"
#include "game/ui/tutorial/Tutorial_DragToMove.h"
#include "tests/support/MainSceneFixture.h"

namespace {

// The game's own main scene and first level, run headless as the app runs them, with the finger
// scripted on a 1080 × 1920 screen.
class MainSceneHudTest : public testing_support::MainSceneFixture {
 protected:
  MainSceneHudTest() : MainSceneFixture({1080.0f, 1920.0f}) {
    SLS::Data()->Game.Level.SetValue(3);  // as --level 3 does, before anything starts
    Step();
    GameC::Instance()->OnLevelStarted.Subscribe([this] { ++starts; });
    GameC::Instance()->OnShowFadeUI.Subscribe([this] { ++covers; });
    hint = engine::FindObjectOfType<Vellum::UI::Tutorial_DragToMove>(true);
  }

  /// Steps until the loaded level is uncovered (the log says so).
  void UntilUncovered() {
    // The limit of 600 frames turns a level that never appears into a failed assertion with the
    // log attached, not an endless loop.
    for (int i = 0; i < 600 && !log.Contains("Screen uncovered"); ++i) Step();
    ASSERT_TRUE(log.Contains("Screen uncovered")) << log.Text();
    // Without clearing, a second call would find the old line and return before the reloaded level
    // is uncovered.
    log.Clear();
  }
  void TouchAt(glm::vec2 pixel) {
    finger->Press(pixel).NextFrame().Release();
    Step(2);
  }
  static glm::vec2 CentreOf(const engine::Component& element) {
    // Corners 0 and 2 lie on a diagonal, so their mean is the centre: (45, 1715) and (195, 1865)
    // give (120, 1790).
    const auto corners = engine::AsRectTransform(&element.transform())->GetWorldCorners();
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) / 2.0f;
  }
  Vellum::UI::LevelUI& Level() { return *MenuUI::Instance()->levelUI; }

  Vellum::UI::Tutorial_DragToMove* hint = nullptr;
  int starts = 0;
  int covers = 0;
};

TEST_F(MainSceneHudTest, TheFirstTouchAfterTheUncoverHidesTheHintAndStartsTheRunOnce) {
  ASSERT_NE(hint, nullptr);
  UntilUncovered();
  EXPECT_TRUE(hint->gameObject().activeInHierarchy()) << "the hint plays on the loaded level";
  EXPECT_EQ(Level().levelText->text(), "Level 3") << "the stored level, not the scene";
  EXPECT_EQ(starts, 0);

  TouchAt({540, 700});
  EXPECT_FALSE(hint->gameObject().activeInHierarchy());
  EXPECT_EQ(starts, 1);
  TouchAt({300, 1000});
  EXPECT_EQ(starts, 1) << "a second touch raises nothing";
  // Leaving out the first letter matches both "Error" and "error".
  EXPECT_FALSE(log.Contains("rror")) << log.Text();
}

TEST_F(MainSceneHudTest, TheRestartButtonRestartsWithoutStartingTheRun) {
  UntilUncovered();
  // The counter runs from the constructor on, so the restart is measured as a difference.
  const int coversBefore = covers;
  TouchAt(CentreOf(*Level().restartButton));
  EXPECT_EQ(covers, coversBefore + 1) << "the level restarts";
  EXPECT_EQ(starts, 0) << "the press never reached the play area";
  // This has to be read before the next UntilUncovered, which empties the log.
  EXPECT_TRUE(log.Contains("Analytics - Restart", engine::LogLevel::Info)) << log.Text();

  UntilUncovered();
  EXPECT_TRUE(hint->gameObject().activeInHierarchy()) << "the hint again on the reloaded level";
  TouchAt({540, 700});
  EXPECT_EQ(starts, 1);
}

TEST_F(MainSceneHudTest, TheCoinCounterFollowsTheStoredCoinsAndItsIconPulses) {
  UntilUncovered();
  Vellum::UI::CoinsUI& coins = *MenuUI::Instance()->coinsUI;
  auto* pulse = coins.GetComponent<Vellum::UI::CoinsPulseUI>();
  ASSERT_NE(pulse, nullptr);
  ASSERT_FALSE(pulse->pulseObjects.empty());
  engine::Transform& icon = *pulse->pulseObjects[0];
  EXPECT_EQ(coins.coinsText->text(), "0");
  // The scene's own scale is the reference: the pulse must end exactly there, whereas in
  // CoinsPulseTest it ends at 1.25 after starting from 1.
  const glm::vec3 rest = icon.localScale();

  SLS::Data()->Game.Coins.SetValue(25);
  EXPECT_EQ(coins.coinsText->text(), "25");
  Step(3);
  EXPECT_NE(icon.localScale(), rest) << "pulsing";
  Step(60);
  EXPECT_EQ(icon.localScale(), rest) << "settled back";
}

}  // namespace
