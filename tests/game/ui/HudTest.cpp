/*
 * Builds the menu, end screens, level label, restart button and coin counter in code and checks
 * how they answer the game controller and the saved data. A test creates its panels, wires their
 * pointers and calls Init; then it raises a controller event or writes a stored value and reads
 * back texts, active flags, haptics and the fixture's event journal. The order matters: hideOnInit
 * and the menu's screen pointers are set before Init. The coin pulse tests do without Init: their
 * constructor steps one frame, after which they change the stored coins and let time pass.
 */
#include <type_traits>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/CoinsPulseUI.h"
#include "game/ui/MenuUI.h"
#include "tests/game/ui/HudFixture.h"

namespace {

using Vellum::UI::BaseEndScreenUI;
using Vellum::UI::CoinsPulseUI;
using Vellum::UI::CoinsUI;
using Vellum::UI::LevelUI;

class HudTest : public hud_tests::HudFixture {
 protected:
  /// A panel of type P on its own element with a content child.
  template <class P>
  P& Panel(const std::string& name) {
    // Element anchors at the corner with a centred pivot, so (540, 960) with size 1080 × 1920
    // covers the screen exactly.
    engine::GameObject& go = Element(name, {540, 960}, {1080, 1920});
    if constexpr (std::is_base_of_v<Vellum::UI::BaseCanvasGroupUI, P>) go.AddComponent<engine::CanvasGroup>();
    P& panel = go.AddComponent<P>();
    // The content sits on a child, so hiding it leaves the panel's own object active; the tests
    // therefore read content->activeSelf().
    panel.content = &Element(name + " content", {540, 960}, {1080, 1920}, &go.transform());
    panel.OnValidate();
    return panel;
  }

  /// The HUD's level label and restart button, as the template lays them out.
  LevelUI& LevelPanel() {
    LevelUI& panel = Panel<LevelUI>("LevelUI");
    panel.levelText =
        &Element("Label", {540, 1800}, {340, 132}, &panel.content->transform()).AddComponent<engine::Text>();
    engine::GameObject& restart = Element("Restart", {120, 1790}, {150, 150}, &panel.content->transform());
    restart.AddComponent<engine::Image>();
    panel.restartButton = &restart.AddComponent<engine::Button>();
    return panel;
  }

  /// Starts the components, then raises the controller's initialisation.
  void Init() {
    Step();
    game->OnInitCompleted.Invoke();
  }
};

TEST_F(HudTest, LevelEndShowsOnlyTheScreenOfTheOutcome) {
  MenuUI& menu = engine::GameObject::Create("MenuUI").AddComponent<MenuUI>();
  BaseEndScreenUI& win = Panel<BaseEndScreenUI>("Win");
  BaseEndScreenUI& lose = Panel<BaseEndScreenUI>("Lose");
  win.hideOnInit = lose.hideOnInit = true;
  menu.winUI = &win;
  menu.loseUI = &lose;
  Init();
  // Both screens must be down first, or the checks after LevelEnd would pass without anything
  // having been shown.
  ASSERT_FALSE(win.content->activeSelf());
  ASSERT_FALSE(lose.content->activeSelf());

  game->LevelEnd(true);
  EXPECT_TRUE(win.content->activeSelf());
  EXPECT_FALSE(lose.content->activeSelf());
  // The win screen is put away by hand, so the next check proves that a lost level does not bring
  // it back.
  win.HideInstant();
  game->LevelEnd(false);
  EXPECT_FALSE(win.content->activeSelf());
  EXPECT_TRUE(lose.content->activeSelf());
}

TEST_F(HudTest, LevelEndWithoutItsScreenLogsOneLineAndLeavesTheHudAlone) {
  // winUI stays unset here, which is the case under test.
  MenuUI& menu = engine::GameObject::Create("MenuUI").AddComponent<MenuUI>();
  LevelUI& level = LevelPanel();
  BaseEndScreenUI& lose = Panel<BaseEndScreenUI>("Lose");
  lose.hideOnInit = true;
  menu.loseUI = &lose;
  menu.levelUI = &level;
  Init();

  // Capturing starts after Init, so start-up messages cannot count towards the single entry
  // expected below.
  engine::LogCapture log;
  game->LevelEnd(true);
  ASSERT_EQ(log.entries().size(), 1u) << log.Text();
  EXPECT_EQ(log.entries()[0].level, engine::LogLevel::Warning);
  EXPECT_TRUE(log.Contains("no win screen")) << log.Text();
  EXPECT_TRUE(level.content->activeSelf());
  EXPECT_FALSE(lose.content->activeSelf());
  EXPECT_EQ(MenuUI::Instance(), &menu);
}

TEST_F(HudTest, LabelShowsTheStoredLevelWhateverSceneIsLoaded) {
  struct Case {
    const char* format;
    int stored;
    int sceneIndex;
    const char* shown;
  };
  // Stored level and scene index differ in most rows, so a label built from the index fails: 12
  // with scene 3 must give 12. {0,4} pads to four characters, so 7 becomes three spaces and the
  // digit.
  const Case cases[] = {
      {"Level {0}", 12, 3, "Level 12"},
      {"Level {0}", 1, 1, "Level 1"},
      {"LVL {0,4}", 7, 2, "LVL    7"},
      {"Level {1}", 5, 1, "Level {1}"},  // a broken format from content shows as written
  };
  LevelUI& panel = LevelPanel();
  Init();
  for (const Case& c : cases) {
    panel.levelFormat = c.format;
    Data().Game.Level.SetValue(c.stored);
    engine::LogCapture log;
    game->OnLevelLoaded.Invoke(c.sceneIndex);
    EXPECT_EQ(panel.levelText->text(), c.shown) << c.format;
  }
}

TEST_F(HudTest, RestartButtonRestartsOnlyWhileNoLevelLoadsAndPlaysTheSelectionHaptic) {
  LevelUI& panel = LevelPanel();
  Init();
  const int level = Data().Game.Level.Value();

  game->OnLevelStartLoading.Invoke(level);
  Click(panel.restartButton->gameObject());
  EXPECT_TRUE(events.empty()) << "dead while loading";
  EXPECT_TRUE(haptics->played.empty());

  game->OnLevelLoaded.Invoke(1);
  Click(panel.restartButton->gameObject());
  // The whole journal is compared, so a second fade or a "level started" from the same click would
  // fail too.
  EXPECT_EQ(events, std::vector<std::string>{"show fade"});
  EXPECT_EQ(haptics->played, std::vector<engine::HapticPreset>{engine::HapticPreset::Selection});
  EXPECT_EQ(Data().Game.Level.Value(), level);
  EXPECT_TRUE(panel.content->activeSelf()) << "the restart hides nothing itself";
}

TEST_F(HudTest, CoinCounterFollowsTheStoredCoinsInPlainDigits) {
  CoinsUI& panel = Panel<CoinsUI>("CoinsUI");
  panel.coinsText =
      &Element("Count", {900, 1800}, {200, 132}, &panel.content->transform()).AddComponent<engine::Text>();
  Data().Game.Coins.SetValue(40);
  Init();
  EXPECT_EQ(panel.coinsText->text(), "40") << "the stored count at once";
  // No frame is stepped between the write and the check: the label has to change within SetValue.
  Data().Game.Coins.SetValue(1234567);
  EXPECT_EQ(panel.coinsText->text(), "1234567");
  Data().Game.Coins.SetValue(0);
  EXPECT_EQ(panel.coinsText->text(), "0");
}

class CoinsPulseTest : public HudTest {
 protected:
  // The objects and the count of 10 are in place before the first step, so the pulse starts out
  // knowing 10 and the first change is judged against it.
  CoinsPulseTest() {
    pulse = &Element("Coins", {900, 1800}, {200, 132}).AddComponent<CoinsPulseUI>();
    icon = &Element("Icon", {820, 1800}, {112, 112}, &pulse->transform()).transform();
    pulse->pulseObjects = {icon, &Element("Glow", {820, 1800}, {112, 112}, &pulse->transform()).transform()};
    Data().Game.Coins.SetValue(10);
    Step();
  }
  float IconScale() const { return icon->localScale().x; }

  CoinsPulseUI* pulse = nullptr;
  engine::Transform* icon = nullptr;
};

TEST_F(CoinsPulseTest, AGainPulsesEveryObjectFromTheSmallToTheBigScale) {
  EXPECT_EQ(pulse->previousCoinsCount, 10) << "the count at start";
  Data().Game.Coins.SetValue(15);
  EXPECT_FLOAT_EQ(IconScale(), 1.0f) << "starts at the small scale";
  Wait(0.1);
  EXPECT_GT(IconScale(), 1.1f) << "out-elastic rushes ahead";
  Wait(0.45);
  for (const auto& object : pulse->pulseObjects) EXPECT_FLOAT_EQ(object->localScale().x, 1.25f);

  // The icon rests at 1.25 now, so reading 1.0 here proves a real jump back; after the first gain
  // 1.0 was also the untouched scale.
  Data().Game.Coins.SetValue(20);
  EXPECT_FLOAT_EQ(IconScale(), 1.0f) << "each pulse jumps back first";
}

TEST_F(CoinsPulseTest, ALossOrAQuickSecondGainBehave) {
  Data().Game.Coins.SetValue(5);
  // A pulse would be well above 1.0 after this wait, as the test above shows for 0.1 s.
  Wait(0.3);
  EXPECT_FLOAT_EQ(IconScale(), 1.0f) << "a loss does not pulse";
  EXPECT_EQ(pulse->previousCoinsCount, 5);

  // Compared with the starting 10 this would be a loss, so the pulse shows that the loss to 5 was
  // remembered.
  Data().Game.Coins.SetValue(8);  // 8 > 5: a gain from the count seen last
  Wait(0.1);
  ASSERT_GT(IconScale(), 1.05f);
  Data().Game.Coins.SetValue(9);
  EXPECT_FLOAT_EQ(IconScale(), 1.0f) << "the first pulse is killed where it is and the new one starts small";
  Wait(0.6);
  EXPECT_FLOAT_EQ(IconScale(), 1.25f);
}

}  // namespace
