// The end screens as the game ships them: each test builds the screen from its template in
// content/templates and works it with clicks through the event system.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/platform/Screen.h"
#include "engine/registry/EngineComponents.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameC.h"
#include "game/core/SLS.h"
#include "game/core/SaveLoadSystem.h"
#include "game/registry/GameComponents.h"
#include "game/ui/CoinFlight.h"
#include "game/ui/GetX3RewardLoseUI.h"
#include "game/ui/GetX3RewardWinUI.h"
#include "game/ui/ReviveLoseUI.h"
#include "tests/support/WorldFixture.h"

namespace {

using namespace Vellum::UI;

// Lands each coin burst the moment it is asked for, so payments follow the count-ups directly.
class InstantFlight final : public engine::Component, public CoinFlight {
 public:
  // The callback runs before Animate returns, so no frame passes between the request and the
  // payment. The check is needed because calling an empty std::function throws.
  void Animate(const glm::vec3&, std::function<void()> onComplete) override {
    if (onComplete) onComplete();
  }
};

class EndScreensTest : public testing_support::WorldFixture {
 protected:
  EndScreensTest()
      : input(world.AddSystem<engine::InputService>()),
        script(input.AddSource<engine::ScriptedInput>()),
        events(world.AddSystem<engine::EventSystem>(input)) {
    // Types and layer names are set up here because the tests instantiate templates built from
    // them.
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    engine::LoadLayerNames();
    world.AddSystem<engine::TaskScheduler>(world);
    world.AddSystem<engine::TweenSystem>();
    engine::Screen::SetResolution(1080, 1920, false);
    // Input and screen get the same size, so tap coordinates and layout positions agree.
    input.SetScreenSize({1080.0f, 1920.0f});
    haptics = std::make_shared<engine::RecordingHaptics>();
    // The haptics backend is shared by the whole process, so the former one is kept and the
    // destructor puts it back along with the resolution.
    previousHaptics = engine::Haptics::SetBackend(haptics);
    engine::Haptics::SetEnabled(true);
    engine::GameObject::Create("SaveLoadSystem").AddComponent<SaveLoadSystem>();
    game = &engine::GameObject::Create("GameC").AddComponent<GameC>();
    game->SetEnabled(false);  // no level cycle: the tests raise its start-up
    // Counts the requests to load a level. It rises for the next level and for a replay alike,
    // which makes it the evidence where the level number stays the same.
    game->OnShowFadeUI.Subscribe([this] { ++levelLoads; });
    engine::GameObject::Create("Coins").AddComponent<InstantFlight>();
    canvas = &engine::GameObject::Create("Canvas").AddComponent<engine::Canvas>();
  }
  ~EndScreensTest() override {
    engine::Haptics::SetBackend(previousHaptics);
    engine::Screen::SetResolution(540, 960, false);
  }

  /// The screen of that template, under the canvas, initialised as at start-up.
  template <class S>
  S& Screen(const std::string& templateName) {
    const engine::GameObject* prototype = engine::Templates::Find(templateName);
    EXPECT_NE(prototype, nullptr) << templateName;
    S* screen = engine::Instantiate(*prototype, &canvas->transform()).GetComponent<S>();
    EXPECT_NE(screen, nullptr) << templateName;
    // The new screen gets a frame to start before the init event is raised; the event is what
    // hides its content. It goes through the one shared GameC, so building a second screen raises
    // it again while the first exists.
    Step();
    game->OnInitCompleted.Invoke();
    return *screen;
  }

  static bool Shown(const engine::Ref<engine::Button>& button) { return button->gameObject().activeInHierarchy(); }
  /// A tap on the middle of the button, through the event system.
  void Tap(const engine::Ref<engine::Button>& button) { Tap(glm::vec2(button->transform().position())); }
  void Tap(glm::vec2 at) {
    // Press and release fall in separate frames, and the two steps play both. A tap therefore
    // takes two frames of test time.
    script.Press(at).NextFrame().Release();
    Step(2);
  }
  // Rounds up to whole frames; the small subtraction stops a rounding error in the division from
  // adding one.
  void Wait(double seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame - 1e-9))); }
  static int Level() { return SLS::Data()->Game.Level.Value(); }
  static int Coins() { return SLS::Data()->Game.Coins.Value(); }
  // The recording is not cleared within a test, so the result is a running total since the fixture
  // was built.
  int Selections() const {
    return static_cast<int>(
        std::count(haptics->played.begin(), haptics->played.end(), engine::HapticPreset::Selection));
  }

  /// The states of a reward screen, from hidden through the offer and the reward to leaving by
  /// `leave`, which moves the stored level by levelStep.
  template <class S>
  void RunOffer(S& screen, const engine::Ref<engine::Button>& leave, int levelStep) {
    EXPECT_FALSE(screen.content->activeSelf()) << "hidden on init";

    screen.Show();
    EXPECT_TRUE(screen.content->activeSelf());
    EXPECT_TRUE(Shown(screen.rewardButton));
    EXPECT_TRUE(screen.rewardButton->interactable());
    EXPECT_FALSE(Shown(screen.noThanksButton));
    EXPECT_FALSE(Shown(leave));
    Wait(3.9);
    EXPECT_FALSE(Shown(screen.noThanksButton));
    // The two waits add up to 4.05 s, so the decline is checked just before and just after its 4 s
    // delay.
    Wait(0.15);
    EXPECT_TRUE(Shown(screen.noThanksButton)) << "offered for 4 s, then the decline shows";
    EXPECT_FALSE(Shown(leave));

    Tap(screen.rewardButton);  // the content call grants it
    EXPECT_FALSE(Shown(screen.rewardButton));
    EXPECT_FALSE(Shown(screen.noThanksButton));
    EXPECT_TRUE(Shown(leave));

    const int level = Level();
    Tap(leave);
    EXPECT_FALSE(leave->interactable());
    EXPECT_FALSE(screen.rewardButton->interactable());
    EXPECT_EQ(Level(), level + levelStep);
    // For a replay levelStep is 0, so the level alone could not tell a working button from a dead
    // one; this count can.
    EXPECT_EQ(levelLoads, 1);
    Wait(0.6);
    EXPECT_FALSE(screen.content->activeSelf()) << "faded out";
  }

  // Members are initialised in the order they are declared here. The script is added to the input
  // and the event system is built on it, so the input has to stay first.
  engine::InputService& input;
  engine::ScriptedInput& script;
  engine::EventSystem& events;
  std::shared_ptr<engine::RecordingHaptics> haptics;
  std::shared_ptr<engine::HapticsBackend> previousHaptics;
  GameC* game = nullptr;
  engine::Canvas* canvas = nullptr;
  int levelLoads = 0;
};

TEST_F(EndScreensTest, TheX3WinScreenOffersTheRewardThenDeclineThenLeadsToTheNextLevel) {
  auto& screen = Screen<GetX3RewardWinUI>("win_screen");
  RunOffer(screen, screen.continueButton, 1);
}

TEST_F(EndScreensTest, TheX3LoseScreenOffersTheRewardThenDeclineThenReplaysTheLevel) {
  auto& screen = Screen<GetX3RewardLoseUI>("lose_screen");
  RunOffer(screen, screen.restartButton, 0);
}

// 100 on show and 200 with the reward, whenever it comes: before the first count-up has read its
// score or long after it was paid.
TEST_F(EndScreensTest, TheRewardBringsThreeHundredCoinsInAllWhenGrantedEarlyOrLate) {
  auto& win = Screen<GetX3RewardWinUI>("win_screen");
  auto& lose = Screen<GetX3RewardLoseUI>("lose_screen");
  struct Case {
    // Granting calls the reward handler directly, without the button, so the payment is tested
    // apart from taps and haptics.
    std::function<void()> show, grant;
    double grantedAfter;
  };
  const std::vector<Case> cases = {
      {[&] { win.Show(); }, [&] { win.OnRewardedAdShown(); }, 0.5},
      {[&] { win.Show(); }, [&] { win.OnRewardedAdShown(); }, 5.0},
      {[&] { lose.Show(); }, [&] { lose.OnRewardedAdShown(); }, 0.5},
      {[&] { lose.Show(); }, [&] { lose.OnRewardedAdShown(); }, 5.0},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const int before = Coins();
    cases[i].show();
    Wait(cases[i].grantedAfter);
    cases[i].grant();
    // Three seconds leave time for the payment still outstanding: both parts in the early cases,
    // the 200 in the late ones.
    Wait(3.0);
    EXPECT_EQ(Coins() - before, 300) << "case " << i;
  }
}

TEST_F(EndScreensTest, DecliningPlaysTheSelectionTwiceAndTheRewardButtonAloneOnlyOnce) {
  auto& screen = Screen<GetX3RewardWinUI>("win_screen");
  screen.Show();
  // Calls the handler alone. A real tap also runs the call set up in the content, and that is what
  // grants the reward.
  screen.OnRewardButtonClicked();
  EXPECT_EQ(Selections(), 1);
  EXPECT_TRUE(Shown(screen.rewardButton)) << "the click handler itself grants nothing";
  EXPECT_FALSE(Shown(screen.continueButton));

  Wait(4.1);
  const int level = Level();
  Tap(screen.noThanksButton);
  // One from the handler above and two from the decline make 3.
  EXPECT_EQ(Selections(), 3);
  EXPECT_EQ(Level(), level + 1);
}

// The screen fades out for a while after a decline; more taps on it must not go on again.
TEST_F(EndScreensTest, TappingTheDeclineAgainWhileTheScreenFadesOutLeadsOnOnce) {
  auto& win = Screen<GetX3RewardWinUI>("win_screen");
  win.Show();
  Wait(4.1);
  const int level = Level();
  Tap(win.noThanksButton);
  // Each tap lasts two frames, so all three fit into a tenth of a second, while the screen is
  // still fading out.
  Tap(win.noThanksButton);
  Tap(win.noThanksButton);
  EXPECT_EQ(Level(), level + 1) << "one level on, not three";
  EXPECT_EQ(levelLoads, 1);
  Wait(0.6);
  // Showing the screen again must undo the lock that the first decline set.
  win.Show();
  Wait(4.1);
  Tap(win.noThanksButton);
  EXPECT_EQ(Level(), level + 2) << "shown again, the decline works again";

  auto& lose = Screen<GetX3RewardLoseUI>("lose_screen");
  // The win screen has already raised the count by two, and the lose screen leaves the level
  // alone, so the count restarts to show its single replay.
  levelLoads = 0;
  lose.Show();
  Wait(4.1);
  Tap(lose.noThanksButton);
  Tap(lose.noThanksButton);
  EXPECT_EQ(levelLoads, 1) << "one replay";
}

TEST_F(EndScreensTest, ARewardBeforeTheDelayKeepsTheDeclineHiddenForGood) {
  auto& screen = Screen<GetX3RewardLoseUI>("lose_screen");
  screen.Show();
  Wait(1.0);
  Tap(screen.rewardButton);
  // The wait runs past the 4 s mark, when the delayed decline would have appeared had the reward
  // not cancelled it.
  Wait(5.0);
  EXPECT_FALSE(Shown(screen.noThanksButton));
  EXPECT_TRUE(Shown(screen.restartButton));
}

TEST_F(EndScreensTest, WhileAScreenShowsNoPressReachesWhatLiesBehindIt) {
  engine::RectTransform& behind =
      engine::GameObject::Create("Behind", &canvas->transform()).AddComponent<engine::RectTransform>();
  // Anchors from 0 to 1 with no extra size stretch it over the whole canvas, so a press anywhere
  // can reach it unless something covers it.
  behind.SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
  behind.SetSizeDelta(glm::vec2(0.0f));
  behind.gameObject().AddComponent<engine::Image>();
  int pressesBehind = 0;
  behind.gameObject().AddComponent<engine::Button>().onClick.listeners.Subscribe([&] { ++pressesBehind; });
  auto& screen = Screen<GetX3RewardWinUI>("win_screen");
  // This first press proves that the button behind works; without it, the unchanged count at the
  // end would mean little.
  Tap({540.0f, 1800.0f});
  EXPECT_EQ(pressesBehind, 1) << "a hidden screen lets presses through";

  screen.Show();
  Tap({540.0f, 1800.0f});
  // The two points lie near the edge of the screen, 120 from one end of its height and 60 from one
  // side, so a cover that spans only the middle would fail.
  Tap({60.0f, 960.0f});
  EXPECT_EQ(pressesBehind, 1);
}

TEST_F(EndScreensTest, ThePlainScreensChangeOnlyWhetherTheirButtonIsUsable) {
  struct Case {
    std::string templateName;
    int levelStep;
    int coins;
  };
  for (const Case& c :
       {Case{"win_screen_plain", 1, 0}, Case{"win_screen_reward", 1, 100}, Case{"lose_screen_plain", 0, 0}}) {
    const engine::GameObject* prototype = engine::Templates::Find(c.templateName);
    ASSERT_NE(prototype, nullptr) << c.templateName;
    engine::GameObject& copy = engine::Instantiate(*prototype, &canvas->transform());
    Step();
    game->OnInitCompleted.Invoke();
    // GetComponent gives null for the type a template lacks, and the choices below follow
    // whichever one was found.
    auto* win = copy.GetComponent<WinUI>();
    auto* lose = copy.GetComponent<LoseUI>();
    ASSERT_TRUE(win || lose) << c.templateName;
    // The cast gives both branches the common base type, so the reference binds to the screen
    // itself.
    BaseEndScreenUI& screen = win ? static_cast<BaseEndScreenUI&>(*win) : *lose;
    engine::Ref<engine::Button>& button = win ? win->continueButton : lose->restartButton;

    const int level = Level();
    const int coins = Coins();
    screen.Show();
    // Long enough for the reward template to pay its 100, since coins are compared after the tap.
    Wait(3.0);
    EXPECT_TRUE(Shown(button)) << c.templateName;
    Tap(button);
    EXPECT_FALSE(button->interactable()) << c.templateName;
    EXPECT_TRUE(Shown(button)) << c.templateName;
    EXPECT_EQ(Level() - level, c.levelStep) << c.templateName;
    EXPECT_EQ(Coins() - coins, c.coins) << c.templateName;
    Wait(0.6);
    // The button stays visible after use, so the copy is removed before the next template takes
    // its place.
    engine::Destroy(copy);
    Step();
  }
}

TEST_F(EndScreensTest, TheReviveCountdownTicksDownOnceASecondAndStopsWhenTheOfferIsDecided) {
  auto& screen = Screen<ReviveLoseUI>("lose_screen_revive");
  ReviveTimerUI& timer = *screen.reviveTimerUI;
  auto label = [&] { return timer.timerText->text(); };
  auto fill = [&] { return timer.timerBar->fillAmount(); };

  screen.Show();
  EXPECT_EQ(label(), "10");
  EXPECT_FLOAT_EQ(fill(), 1.0f);
  Wait(0.45);
  EXPECT_FLOAT_EQ(fill(), 1.0f) << "the bar starts to drain at 0.5 s";
  // One second after the show, the bar has drained for half a second of its ten and stands near
  // 0.95. The label still reads 10 because its first tick comes a second after the drain begins,
  // at 1.5 s.
  Wait(0.55);
  EXPECT_GT(fill(), 0.9f);
  EXPECT_LT(fill(), 1.0f);
  EXPECT_EQ(label(), "10");
  Wait(0.55);
  EXPECT_EQ(label(), "9");
  // The clock reaches 10.55 s, just past the tenth tick at 10.5 s.
  Wait(9.0);
  EXPECT_EQ(label(), "0");
  EXPECT_FLOAT_EQ(fill(), 0.0f);
  EXPECT_FALSE(timer.timerRoutine.running()) << "zero ends the countdown";
  EXPECT_TRUE(screen.content->activeSelf()) << "and decides nothing for the player";

  timer.StartTimer();
  // Ticks at 1.5 s and 2.5 s take the label from 10 to 8.
  Wait(2.6);
  EXPECT_EQ(label(), "8");
  // Restarting while the countdown runs must replace it, with label and bar reset at once rather
  // than at the next tick.
  timer.StartTimer();
  EXPECT_EQ(label(), "10") << "a restart begins again from the full time";
  EXPECT_FLOAT_EQ(fill(), 1.0f);

  Tap(screen.rewardButton);
  EXPECT_FALSE(timer.timerRoutine.running());
  const int level = Level();
  Tap(screen.restartButton);
  EXPECT_EQ(levelLoads, 0) << "after a revive, restart only closes the screen";
  EXPECT_EQ(Level(), level);
  Wait(0.6);
  EXPECT_FALSE(screen.content->activeSelf());

  // The earlier revive must not carry over: after a new show, declining loads the level again.
  screen.Show();
  Wait(4.1);
  Tap(screen.noThanksButton);
  EXPECT_FALSE(timer.timerRoutine.running());
  EXPECT_EQ(levelLoads, 1) << "declining replays the level";
}

}  // namespace
