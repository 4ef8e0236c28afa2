// The whole game headless, as it ships: the main scene loads the first level, the level ends, and
// the configured end screen pays its reward through the coin burst and leads on.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/input/InputService.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Screen.h"
#include "engine/registry/EngineComponents.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameC.h"
#include "game/core/SLS.h"
#include "game/registry/GameComponents.h"
#include "game/ui/GetX3RewardLoseUI.h"
#include "game/ui/GetX3RewardWinUI.h"
#include "game/ui/MenuUI.h"
#include "tests/support/WorldFixture.h"

namespace {

using Vellum::UI::GetX3RewardLoseUI;
using Vellum::UI::GetX3RewardWinUI;

class EndScreenFlowTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    // Component types are registered before the scenes load, since the scenes are built from them.
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    engine::Screen::SetResolution(540, 960, false);
    world.AddSystem<engine::TaskScheduler>(world);
    world.AddSystem<engine::TweenSystem>();
    world.AddSystem<engine::PhysicsSystem>();
    // The input service comes before the event system, which takes it by reference.
    auto& input = world.AddSystem<engine::InputService>();
    world.AddSystem<engine::EventSystem>(input);
    world.AddSystem<engine::PrefsStore>();
    auto& scenes = world.AddSystem<engine::SceneManager>();
    engine::LoadLayerNames();
    ASSERT_TRUE(scenes.LoadBuildList());
    ASSERT_TRUE(scenes.LoadScene(0));
    game = GameC::Instance();
    ASSERT_NE(game, nullptr);
    // The subscription follows LoadScene, yet the first level is still to come, so its load is
    // counted and loads reaches 1 marks a ready game.
    game->OnLevelLoaded.Subscribe([this](int) { ++loads; });
    ASSERT_TRUE(StepUntil([this] { return loads == 1; }, 10.0)) << "the first level loads";
  }

  template <class Pred>
  bool StepUntil(Pred done, double seconds) {
    // The condition is tested before each frame and once more after the last, so a state that is
    // already true costs no frame.
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  // Rounds up to whole frames. The small subtraction keeps a quotient such as 120.0000000001 from
  // becoming 121 frames.
  void Wait(double seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame - 1e-9))); }
  static int Level() { return SLS::Data()->Game.Level.Value(); }
  static int Coins() { return SLS::Data()->Game.Coins.Value(); }
  template <class S>
  static S& Configured(bool win) {
    MenuUI* menu = MenuUI::Instance();
    // The menu refers to its screens by their base type; the cast checks that the scene really
    // configures the type the test is about.
    auto* screen = dynamic_cast<S*>(win ? menu->winUI.get() : menu->loseUI.get());
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
  static bool Shown(const engine::Ref<engine::Button>& b) { return b->gameObject().activeInHierarchy(); }
  // Calls the button directly and skips the raycast, so a click here says nothing about whether
  // the button can be reached. The last test covers that.
  static void Click(const engine::Ref<engine::Button>& b) { b->OnPointerClick({}); }

  GameC* game = nullptr;
  int loads = 0;
};

TEST_F(EndScreenFlowTest, AWinPaysAHundredWhenTheCoinsLandThenNoThanksLeadsToTheNextLevel) {
  auto& screen = Configured<GetX3RewardWinUI>(true);
  game->LevelEnd(true);
  EXPECT_TRUE(screen.content->activeInHierarchy());
  Wait(2.0);
  EXPECT_EQ(Coins(), 0) << "counted up, the coins are still in the air";
  // This brings the time to 3.9 s, when the coins have landed but the decline is still hidden; the
  // 0.2 s after it cross the 4 s mark.
  Wait(1.9);
  EXPECT_EQ(Coins(), 100);
  EXPECT_FALSE(Shown(screen.noThanksButton));
  Wait(0.2);
  ASSERT_TRUE(Shown(screen.noThanksButton)) << "4 s after the show";

  Click(screen.noThanksButton);
  // The stored level moves on at the click, before any loading; the load itself takes further
  // frames.
  EXPECT_EQ(Level(), 2);
  EXPECT_TRUE(StepUntil([this] { return loads == 2; }, 10.0)) << "the next level loads";
  EXPECT_FALSE(screen.content->activeInHierarchy());
}

TEST_F(EndScreenFlowTest, TheRewardBringsThreeHundredInAllAndShowsContinue) {
  auto& screen = Configured<GetX3RewardWinUI>(true);
  game->LevelEnd(true);
  // The reward is taken at half a second, before the base 100 has been paid. Both payments must
  // still arrive: 100 + 200 = 300.
  Wait(0.5);
  Click(screen.rewardButton);
  EXPECT_TRUE(Shown(screen.continueButton));
  Wait(5.0);
  EXPECT_EQ(Coins(), 300);
  Click(screen.continueButton);
  EXPECT_EQ(Level(), 2);
}

TEST_F(EndScreenFlowTest, ALossDeclinedReplaysTheLevel) {
  auto& screen = Configured<GetX3RewardLoseUI>(false);
  game->LevelEnd(false);
  EXPECT_TRUE(screen.content->activeInHierarchy());
  Wait(4.1);
  Click(screen.noThanksButton);
  // A loss leaves the stored level at 1, so it is the second load that proves the replay.
  EXPECT_EQ(Level(), 1);
  EXPECT_TRUE(StepUntil([this] { return loads == 2; }, 10.0)) << "the same level loads again";
  EXPECT_EQ(Coins(), 100) << "the lose screen pays its base reward too";
}

// The screens sit above the HUD, the progress bar and the settings, so a tap on any of their
// buttons lands on the screen instead.
TEST_F(EndScreenFlowTest, WhileAnEndScreenShowsNoOtherButtonOfTheUiCanBeReached) {
  const engine::EventSystem& events = *world.GetSystem<engine::EventSystem>();
  for (const bool win : {true, false}) {
    Vellum::UI::BaseEndScreenUI* screen = win ? MenuUI::Instance()->winUI.get() : MenuUI::Instance()->loseUI.get();
    ASSERT_NE(screen, nullptr);
    game->LevelEnd(win);
    Wait(0.6);
    const engine::Transform& root = screen->transform();
    // Climbs the parent chain, so the screen's root and whatever hangs below it count as on the
    // screen.
    auto onScreen = [&root](const engine::Transform* t) {
      for (; t; t = t->parent()) {
        if (t == &root) return true;
      }
      return false;
    };
    int covered = 0;
    for (engine::Button* button : engine::FindObjectsOfType<engine::Button>()) {
      // The screen's own buttons are meant to be reachable, and inactive ones cannot be tapped, so
      // neither kind is tested.
      if (onScreen(&button->transform()) || !button->gameObject().activeInHierarchy()) continue;
      const auto& rt = static_cast<const engine::RectTransform&>(button->transform());
      const engine::Rect r = rt.rect();
      // The rectangle is in the button's local space, where its corner need not be the origin: x =
      // -50 with width 100 gives a centre of 0. The matrix then carries the centre to the space
      // the raycast works in.
      const glm::vec2 centre(rt.localToWorldMatrix() * glm::vec4(r.x + r.width / 2, r.y + r.height / 2, 0.0f, 1.0f));
      const engine::Graphic* hit = events.Raycast(centre);
      // The hit is dereferenced below, so a miss has to end the test here.
      ASSERT_NE(hit, nullptr) << button->gameObject().name();
      EXPECT_TRUE(onScreen(&hit->transform()))
          << button->gameObject().name() << " can be reached over the " << (win ? "win" : "lose") << " screen";
      ++covered;
    }
    // Without this count the test would pass even if the loop had skipped all the buttons.
    EXPECT_GT(covered, 0) << "the HUD has buttons to cover";
    // The win screen has to go before the lose screen's turn, or it could be the one catching the
    // raycasts.
    screen->HideInstant();
  }
}

}  // namespace
