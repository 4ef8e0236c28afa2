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
#include "tests/support/WorldFixture.h"

namespace {

using namespace Vellum::DeveloperUtilities;

const std::filesystem::path kGameContent = std::filesystem::path(__FILE__).parent_path() / "../../../content";
constexpr const char* kCode = "2718";

// The game's own main scene, run headless with a scripted finger and an access code from the
// environment, as a tester's device would have it.
class MainSceneDeveloperFlowTest : public testing_support::WorldFixture {
 protected:
  MainSceneDeveloperFlowTest() {
    setenv("STRANDRUSH_DEVELOPER_CODE", kCode, 1);
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    previousRoot = engine::Content::root();
    engine::Content::SetRoot(kGameContent);
    world.AddSystem<engine::TaskScheduler>(world);
    world.AddSystem<engine::TweenSystem>();
    world.AddSystem<engine::PhysicsSystem>();
    world.AddSystem<engine::RenderSystem>(world);
    auto& input = world.AddSystem<engine::InputService>();
    script = &input.AddSource<engine::ScriptedInput>();
    world.AddSystem<engine::EventSystem>(input);
    input.SetScreenSize({1080.0f, 1920.0f});
    scenes = &world.AddSystem<engine::SceneManager>();
    world.AddSystem<engine::PrefsStore>();
    engine::LoadLayerNames();
    EXPECT_TRUE(scenes->LoadBuildList());
    EXPECT_TRUE(scenes->LoadScene(0));
    Step();
  }
  ~MainSceneDeveloperFlowTest() override {
    unsetenv("STRANDRUSH_DEVELOPER_CODE");
    engine::Content::SetRoot(previousRoot);
  }

  void StepUntil(const std::function<bool()>& done, int maxFrames = 900) {
    for (int i = 0; i < maxFrames && !done(); ++i) Step();
  }
  static glm::vec2 CentreOf(const engine::Component& element) {
    const auto corners = engine::AsRectTransform(&element.transform())->GetWorldCorners();
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) / 2.0f;
  }
  void Tap(const engine::Component& element) {
    script->Press(CentreOf(element)).NextFrame().Release();
    Step(3);
  }
  int LoadedLevelScene() const {
    const auto& loaded = world.scenes();
    return loaded.size() > 1 ? loaded[1]->buildIndex() : -1;
  }

  engine::LogCapture log;  // from the scene's load on
  std::filesystem::path previousRoot;
  engine::ScriptedInput* script = nullptr;
  engine::SceneManager* scenes = nullptr;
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
  script->Press(CentreOf(*hotSpot));
  Step(static_cast<int>(5.0 * 60) + 2);
  ASSERT_TRUE(access->content->gameObject().activeInHierarchy()) << "five seconds of holding the title";
  script->Release();
  Step();

  Tap(*access->passwordInputField);
  script->Type(kCode);
  Step(2);
  Tap(*access->loginButton);
  ASSERT_FALSE(access->content->gameObject().activeInHierarchy()) << log.Text();
  ASSERT_TRUE(qa->canvas->enabled()) << "access granted";

  Tap(*qa->toggleConsole);
  ASSERT_TRUE(qa->isOpened);
  Tap(*qa->levelInputField);
  script->Type("3");
  Step(2);
  Tap(*qa->loadLevelButton);
  EXPECT_EQ(SLS::Data()->Game.Level.Value(), 3);
  log.Clear();
  StepUntil([&] { return log.Contains("Screen uncovered"); });
  EXPECT_EQ(LoadedLevelScene(), LevelsController::Instance()->AdjustLevelNumber(3)) << "first scene " << firstScene;
  EXPECT_EQ(log.Text().find(kCode), std::string::npos) << "the code is never logged";
  EXPECT_FALSE(log.Contains("rror")) << log.Text();
}

}  // namespace
