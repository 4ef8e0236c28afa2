/*
 * Walks the loaded main scene the way a tester would, using only touches and typed text. It waits
 * for the first level to be uncovered, opens the settings, holds a hot spot until the access panel
 * appears, logs in with the code, then has the QA console load level 3. Each step needs the screen
 * state left by the one before, so the order cannot change. The log serves both as the signal that
 * a load has finished and as evidence that nothing went wrong.
 */
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/PrefsStore.h"
#include "engine/registry/EngineComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LevelsController.h"
#include "game/core/SLS.h"
#include "game/developer_utilities/AccessPanel.h"
#include "game/developer_utilities/DeveloperPanelEnabler.h"
#include "game/developer_utilities/QAConsole.h"
#include "game/registry/GameComponents.h"
#include "game/ui/settings/BaseSettingsUI.h"
#include "tests/support/MainSceneFixture.h"

namespace {

using namespace Vellum::DeveloperUtilities;

constexpr const char* kCode = "2718";

// The access code a tester's device has in its environment; a base of its own, so it is set
// before the main scene loads and reads it.
struct DeveloperCodeInEnvironment {
  DeveloperCodeInEnvironment() { setenv("STRANDRUSH_DEVELOPER_CODE", kCode, 1); }
  ~DeveloperCodeInEnvironment() { unsetenv("STRANDRUSH_DEVELOPER_CODE"); }
};

// The game's own main scene, run headless with a scripted finger and an access code from the
// environment, as a tester's device would have it.
class MainSceneDeveloperFlowTest : private DeveloperCodeInEnvironment, public testing_support::MainSceneFixture {
 protected:
  MainSceneDeveloperFlowTest() : MainSceneFixture({1080.0f, 1920.0f}) { Step(); }

  // Gives up silently after `maxFrames`, 900 frames or 15 seconds at 60 a second, so the caller
  // has to check the outcome itself.
  void StepUntil(const std::function<bool()>& done, int maxFrames = 900) {
    for (int i = 0; i < maxFrames && !done(); ++i) Step();
  }
  static glm::vec2 CentreOf(const engine::Component& element) {
    // Corners 0 and 2 lie diagonally opposite, so their average is the middle of the element
    // wherever its pivot is.
    const auto corners = engine::AsRectTransform(&element.transform())->GetWorldCorners();
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) / 2.0f;
  }
  void Tap(const engine::Component& element) {
    // Press and release fall on different frames, and the three steps let both be played before
    // the test looks at the result.
    finger->Press(CentreOf(element)).NextFrame().Release();
    Step(3);
  }
  int LoadedLevelScene() const {
    const auto& loaded = world.scenes();
    // The main scene is at index 0 and the level is loaded next to it at index 1; -1 means no
    // level is loaded.
    return loaded.size() > 1 ? loaded[1]->buildIndex() : -1;
  }
};

TEST_F(MainSceneDeveloperFlowTest, ATesterOpensTheQAConsoleWithTheCodeAndJumpsToLevelThree) {
  StepUntil([&] { return log.Contains("Screen uncovered"); });
  const int firstScene = LoadedLevelScene();

  auto* settings = engine::FindObjectOfType<Vellum::UI::BaseSettingsUI>();
  auto* hotSpot = engine::FindObjectOfType<DeveloperPanelEnabler>(true);
  auto* access = engine::FindObjectOfType<AccessPanel>(true);
  auto* qa = engine::FindObjectOfType<QAConsole>(true);
  ASSERT_TRUE(settings && hotSpot && access && qa);

  Tap(*settings->settingsButton);
  ASSERT_TRUE(settings->IsOpened());
  Step(30);
  finger->Press(CentreOf(*hotSpot));
  // 5 × 60 = 300 frames, plus 2 so that rounding cannot leave the hold just short of five seconds.
  Step(static_cast<int>(5.0 * 60) + 2);
  ASSERT_TRUE(access->content->gameObject().activeInHierarchy()) << "five seconds of holding the title";
  finger->Release();
  Step();

  Tap(*access->passwordInputField);
  finger->Type(kCode);
  Step(2);
  Tap(*access->loginButton);
  ASSERT_FALSE(access->content->gameObject().activeInHierarchy()) << log.Text();
  ASSERT_TRUE(qa->canvas->enabled()) << "access granted";

  Tap(*qa->toggleConsole);
  ASSERT_TRUE(qa->isOpened);
  Tap(*qa->levelInputField);
  finger->Type("3");
  Step(2);
  Tap(*qa->loadLevelButton);
  EXPECT_EQ(SLS::Data()->Game.Level.Value(), 3);
  // Without this, the line from the first load would still be in the log and the wait below would
  // end at once.
  log.Clear();
  StepUntil([&] { return log.Contains("Screen uncovered"); });
  EXPECT_EQ(LoadedLevelScene(), LevelsController::Instance()->AdjustLevelNumber(3)) << "first scene " << firstScene;
  EXPECT_EQ(log.Text().find(kCode), std::string::npos) << "the code is never logged";
  // Leaves out the first letter so that both "Error" and "error" match.
  EXPECT_FALSE(log.Contains("rror")) << log.Text();
}

}  // namespace
