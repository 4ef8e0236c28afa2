/*
 * Drives the developer tools in a small scene built by hand. Holding the hot spot with the
 * settings open brings up the access panel, the right code enables the canvases of the tools, and
 * their buttons then open them. The QA console is driven through its methods and through debug
 * console commands, and its effects are read from the saved state, from GameC's events and from
 * the load counter. A derived fixture adds the performance tester with an optional light and
 * volume.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/debug/DebugConsole.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameC.h"
#include "game/core/SLS.h"
#include "game/core/SaveLoadSystem.h"
#include "game/developer_utilities/AccessPanel.h"
#include "game/developer_utilities/DebugConsoleEnabler.h"
#include "game/developer_utilities/DeveloperPanel.h"
#include "game/developer_utilities/DeveloperPanelEnabler.h"
#include "game/developer_utilities/FPSCounter.h"
#include "game/developer_utilities/LevelNumberParse.h"
#include "game/developer_utilities/PerfomanceTester.h"
#include "game/developer_utilities/QAConsole.h"
#include "game/ui/MenuUI.h"
#include "game/ui/settings/SettingsUI.h"
#include "tests/support/WorldFixture.h"

namespace {

using namespace Vellum::DeveloperUtilities;

// The wrong codes in the access test are near misses of this text, so the two have to be changed
// together.
constexpr const char* kCode = "4711";

engine::Button& MakeButton(const char* name, engine::Transform* parent = nullptr) {
  engine::GameObject& go = engine::GameObject::Create(name, parent);
  go.AddComponent<engine::Image>();
  return go.AddComponent<engine::Button>();
}

// The developer panel as the main scene has it: settings, the hot spot, the access panel and
// two tools, each on a canvas of its own.
class DeveloperToolsFixture : public testing_support::WorldFixture {
 protected:
  DeveloperToolsFixture() {
    world.AddSystem<engine::TaskScheduler>(world);
    world.AddSystem<engine::TweenSystem>();
    world.AddSystem<engine::RenderSystem>(world);
    console = &world.AddSystem<engine::DebugConsole>(world);
    engine::GameObject::Create("SaveLoadSystem").AddComponent<SaveLoadSystem>();
    game = &engine::GameObject::Create("GameC").AddComponent<GameC>();
    // Disabled before the first frame, yet its events still reach subscribers. The tests rely on
    // that: loads counts OnShowFadeUI as the sign that a level load began, and OnLevelEnd reports
    // wins and losses.
    game->SetEnabled(false);
    game->OnShowFadeUI.Subscribe([this] { ++loads; });

    settings = &engine::GameObject::Create("Settings").AddComponent<Vellum::UI::SettingsUI>();
    enabler = &engine::GameObject::Create("HotSpot").AddComponent<DeveloperPanelEnabler>();
    enabler->settingsUI = settings;

    engine::GameObject& accessRoot = engine::GameObject::Create("Access");
    access = &accessRoot.AddComponent<AccessPanel>();
    access->content = &engine::GameObject::Create("Content", &accessRoot.transform()).transform();
    access->content->gameObject().SetActive(false);
    access->loginButton = &MakeButton("Login", &accessRoot.transform());
    access->closeButton = &MakeButton("Close", &accessRoot.transform());
    engine::GameObject& field = engine::GameObject::Create("Field", &accessRoot.transform());
    access->passwordInputField = &field.AddComponent<engine::InputField>();
    access->SetAccessCode(kCode);

    qa = &Tool<QAConsole>("QA");
    consoleTool = &Tool<DebugConsoleEnabler>("Console");
    // The panel's references are set before the Step below, so its first frame already finds them.
    // The QA console's levelInputField and toggleMenuUIText stay unset here; a test that uses them
    // assigns them first.
    panel = &engine::GameObject::Create("DeveloperPanel").AddComponent<DeveloperPanel>();
    panel->accessPanel = access;
    panel->developerTools = {qa, consoleTool};
    Step();
  }

  // Builds a tool in its locked state, with the canvas disabled and the content inactive, so a
  // test can see access and opening take effect separately. T must have the members canvas,
  // toggleConsole and content. No frame runs in here, which leaves the caller time to set further
  // references before it steps.
  template <class T>
  T& Tool(const char* name) {
    engine::GameObject& go = engine::GameObject::Create(name);
    T& tool = go.AddComponent<T>();
    tool.canvas = &go.AddComponent<engine::Canvas>();
    tool.canvas->SetEnabled(false);
    tool.toggleConsole = &MakeButton("Toggle", &go.transform());
    tool.content = &engine::GameObject::Create("Content", &go.transform()).transform();
    tool.content->gameObject().SetActive(false);
    return tool;
  }

  void Type(const std::string& text) { access->passwordInputField->SetText(text); }
  void Login() { access->loginButton->onClick.Invoke(); }
  // Presses and lets time pass but does not release, so a caller that wants to let go calls
  // OnPointerUp itself. Adding 0.5 rounds to whole frames: 4.9 s gives 294 even if the product
  // falls just short of it, and 5 s gives 300.
  void Hold(double seconds) {
    enabler->OnPointerDown({});
    Step(static_cast<int>(seconds * 60.0 + 0.5));
  }
  bool AccessOpen() const { return access->content->gameObject().activeSelf(); }

  engine::DebugConsole* console = nullptr;
  GameC* game = nullptr;
  Vellum::UI::SettingsUI* settings = nullptr;
  DeveloperPanelEnabler* enabler = nullptr;
  AccessPanel* access = nullptr;
  QAConsole* qa = nullptr;
  DebugConsoleEnabler* consoleTool = nullptr;
  DeveloperPanel* panel = nullptr;
  int loads = 0;
};

TEST_F(DeveloperToolsFixture, HoldingTheHotSpotFiveSecondsWithTheSettingsOpenAsksForTheCode) {
  Hold(5.0);
  EXPECT_FALSE(AccessOpen()) << "the settings are closed: no timer";
  enabler->OnPointerUp({});

  settings->TogglePanel();
  Hold(4.9);
  enabler->OnPointerUp({});
  // 294 + 30 frames is past five seconds, so a timer that survived the release would open the
  // panel here.
  Step(30);
  EXPECT_FALSE(AccessOpen()) << "let go at 4.9 s";

  Hold(5.0);
  EXPECT_TRUE(AccessOpen()) << "opens while the finger is still down";
}

TEST_F(DeveloperToolsFixture, OnlyTheExactCodeGrantsAccessAndTheCodeIsNeverLogged) {
  engine::LogCapture log;
  settings->TogglePanel();
  Hold(5.0);
  // Blanks around the code, a character too few or too many and an empty entry must all fail, so
  // the input may not be trimmed or compared by prefix. The panel stays open after a failure,
  // which lets the loop try again without another hold.
  for (const char* wrong : {"4711 ", " 4711", "471", "47110", ""}) {
    Type(wrong);
    Login();
    EXPECT_TRUE(AccessOpen()) << "'" << wrong << "'";
    EXPECT_EQ(access->passwordInputField->text(), wrong) << "a wrong code stays as typed";
    EXPECT_FALSE(qa->canvas->enabled());
  }
  Type(kCode);
  Login();
  EXPECT_FALSE(AccessOpen());
  EXPECT_TRUE(qa->canvas->enabled());
  EXPECT_TRUE(consoleTool->canvas->enabled());
  EXPECT_EQ(access->passwordInputField->text(), "") << "the code does not stay on screen";
  // The capture also covers the failed attempts, and three of them contain the code, so logging
  // one of those entries would fail here as well.
  EXPECT_EQ(log.Text().find(kCode), std::string::npos) << log.Text();

  access->closeButton->onClick.Invoke();
  EXPECT_FALSE(qa->canvas->enabled());
  EXPECT_FALSE(consoleTool->canvas->enabled());
}

TEST_F(DeveloperToolsFixture, WithoutAConfiguredCodeThePanelStaysLocked) {
  access->SetAccessCode(std::nullopt);
  settings->TogglePanel();
  Hold(5.0);
  EXPECT_FALSE(AccessOpen());
  // The button is invoked directly although the panel did not open. An empty entry must not count
  // as equal to a code that is not set.
  Type("");
  Login();
  EXPECT_FALSE(qa->canvas->enabled());
}

TEST_F(DeveloperToolsFixture, AToolsButtonOpensAndClosesItsContent) {
  for (bool open : {true, false, true}) {
    qa->toggleConsole->onClick.Invoke();
    EXPECT_EQ(qa->isOpened, open);
    EXPECT_EQ(qa->content->gameObject().activeSelf(), open);
  }
  // Unlike the QA console, this tool opens the console system and leaves its content inactive, so
  // isOpened is not a sign that content is shown.
  consoleTool->toggleConsole->onClick.Invoke();
  EXPECT_TRUE(consoleTool->isOpened);
  EXPECT_TRUE(console->visible()) << "the enabler shows the debug console";
  EXPECT_FALSE(consoleTool->content->gameObject().activeSelf()) << "its own content is left alone";
}

TEST(LevelNumberParse, AcceptsWhatAnIntegerParseTakesAndRefusesLevelsBelowOne) {
  struct Case {
    const char* text;
    std::optional<int> level;
  };
  // Surrounding blanks and a single plus sign are accepted; trailing characters, decimals and a
  // second sign are not. 2147483647 is the largest int, so one more is refused instead of
  // wrapping. 0 and -3 are valid integers but no levels.
  for (const Case& c :
       {Case{"7", 7}, Case{" 7 ", 7}, Case{"+7", 7}, Case{"2147483647", 2147483647}, Case{"2147483648", std::nullopt},
        Case{"99999999999999999999", std::nullopt}, Case{"0", std::nullopt}, Case{"-3", std::nullopt},
        Case{"abc", std::nullopt}, Case{"7a", std::nullopt}, Case{"7.0", std::nullopt}, Case{"+-7", std::nullopt},
        Case{"", std::nullopt}, Case{"   ", std::nullopt}}) {
    const LevelNumberResult result = ParseLevelNumber(c.text);
    EXPECT_EQ(result.level, c.level) << "'" << c.text << "'";
    // The reason is empty exactly when there is a level, so callers can rely on either one.
    EXPECT_EQ(result.whyNot.empty(), c.level.has_value()) << "'" << c.text << "'";
  }
  // The lower limit of 1 belongs to ParseLevelNumber; ParseInt32 by itself takes the full int
  // range, negatives included.
  EXPECT_EQ(ParseInt32("-2147483648"), std::numeric_limits<int>::min());
  EXPECT_EQ(ParseInt32("-0"), 0);
}

TEST_F(DeveloperToolsFixture, QAConsoleLoadsOnlyLevelNumbersAndSaysWhyNot) {
  qa->levelInputField = &engine::GameObject::Create("LevelField").AddComponent<engine::InputField>();
  // Opened first, so that the checks can tell a refused entry, which leaves the console open, from
  // an accepted one, which closes it.
  qa->toggleConsole->onClick.Invoke();
  engine::LogCapture log;
  for (const char* refused : {"abc", "2147483648", "0"}) {
    qa->levelInputField->SetText(refused);
    qa->LoadLevel();
    EXPECT_EQ(SLS::Data()->Game.Level.Value(), 1) << refused;
    EXPECT_EQ(loads, 0) << refused;
    EXPECT_TRUE(qa->isOpened) << refused;
  }
  EXPECT_EQ(log.Count("no level loaded"), 3);

  qa->levelInputField->SetText("7");
  qa->LoadLevel();
  EXPECT_EQ(SLS::Data()->Game.Level.Value(), 7);
  EXPECT_EQ(loads, 1) << "the cover-and-load cycle starts";
  EXPECT_FALSE(qa->isOpened);
  EXPECT_FALSE(qa->content->gameObject().activeSelf());
}

TEST_F(DeveloperToolsFixture, QAConsoleCoinsWinLoseAndTheUIToggle) {
  SLS::Data()->Game.Coins.SetValue(50);
  qa->coinAmount = 1000;
  qa->AddCoins();
  EXPECT_EQ(SLS::Data()->Game.Coins.Value(), 1050);
  qa->ClearCoins();
  EXPECT_EQ(SLS::Data()->Game.Coins.Value(), 0);

  std::vector<bool> ends;
  game->OnLevelEnd.Subscribe([&](bool win) { ends.push_back(win); });
  qa->WinLevel();
  qa->LoseLevel();
  EXPECT_EQ(ends, (std::vector<bool>{true, false}));

  engine::GameObject& holder = engine::GameObject::Create("UI");
  engine::GameObject::Create("Menu").AddComponent<MenuUI>().uiHolder = &holder;
  qa->toggleMenuUIText = &engine::GameObject::Create("Caption").AddComponent<engine::Text>();
  // The caption names what the next press will do, not the present state: once the UI is hidden it
  // reads "Show UI".
  qa->ToggleMenuUI();
  EXPECT_FALSE(holder.activeSelf());
  EXPECT_EQ(qa->toggleMenuUIText->text(), "Show UI");
  qa->ToggleMenuUI();
  EXPECT_TRUE(holder.activeSelf());
  EXPECT_EQ(qa->toggleMenuUIText->text(), "Hide UI");
}

TEST_F(DeveloperToolsFixture, QAConsoleActionsAreDebugConsoleCommandsToo) {
  SLS::Data()->Game.Coins.SetValue(50);
  EXPECT_EQ(console->Execute("coins 1000"), "coins: 1050");
  // 1050 - 5000 would be -3950; the amount is held at 0.
  EXPECT_EQ(console->Execute("coins -5000"), "coins: 0") << "never below nothing";
  EXPECT_EQ(console->Execute("coins lots"), "'lots' is not a whole number of coins");
  console->Execute("level 0");
  EXPECT_EQ(loads, 0);
  console->Execute("level 3");
  EXPECT_EQ(SLS::Data()->Game.Level.Value(), 3);
  EXPECT_EQ(loads, 1);
  std::vector<bool> ends;
  game->OnLevelEnd.Subscribe([&](bool win) { ends.push_back(win); });
  console->Execute("win");
  console->Execute("lose");
  EXPECT_EQ(ends, (std::vector<bool>{true, false}));

  engine::Destroy(qa->gameObject());
  // The command is tried only after a frame has run, which gives the destruction time to take
  // effect. rfind with position 0 tests for a prefix, so the rest of the reply may vary.
  Step();
  EXPECT_EQ(console->Execute("win").rfind("Unknown command", 0), 0u) << "a gone console takes its commands along";
}

TEST_F(DeveloperToolsFixture, FPSCounterShowsTheFrameRateOncePerRefresh) {
  engine::GameObject& go = engine::GameObject::Create("FPS");
  auto& label = go.AddComponent<engine::Text>();
  auto& counter = go.AddComponent<FPSCounter>();
  counter.refresh = 0.5f;
  // Fills fpsText with the Text on the same object, which is why the label is added before this
  // call.
  counter.OnValidate();
  EXPECT_EQ(counter.fpsText.get(), &label);
  Step();
  EXPECT_EQ(label.text(), "0 FPS") << "the first frame only arms the timer";
  // 29 frames after the arming one are just short of 0.5 s, which is 30 frames. The two that
  // follow reach 31 and leave a frame for float rounding.
  Step(29);
  EXPECT_EQ(label.text(), "0 FPS") << "half a second has not passed";
  Step(2);
  // 1 / (1/60 s) truncated: 59 or 60 depending on the float's last bit.
  EXPECT_TRUE(label.text() == "59 FPS" || label.text() == "60 FPS") << label.text();
}

class PerfomanceTesterFixture : public DeveloperToolsFixture {
 protected:
  PerfomanceTester& Tester(bool withLight, bool withVolume) {
    PerfomanceTester& tester = Tool<PerfomanceTester>("Perf");
    tester.buttonsHolder = &engine::GameObject::Create("Buttons").transform();
    engine::GameObject& buttonTemplate = engine::GameObject::CreateTemplate("Button");
    buttonTemplate.AddComponent<engine::Image>();
    buttonTemplate.AddComponent<engine::Button>();
    engine::GameObject& label = engine::GameObject::CreateTemplate("Label");
    label.AddComponent<engine::Text>();
    label.transform().SetParent(&buttonTemplate.transform(), false);
    auto& templateButton = buttonTemplate.AddComponent<PerfomanceTesterButton>();
    // Called once the label hangs below the template and the Button is in place, as nothing here
    // assigns the template's button and text by hand.
    templateButton.OnValidate();
    tester.perfomanceTesterButtonTemplate = &templateButton;
    if (withLight) {
      light = &engine::GameObject::Create("Sun").AddComponent<engine::Light>();
      light->shadows = engine::LightShadows::Soft;
      tester.directionalLight = light;
    }
    if (withVolume) {
      volume = &engine::GameObject::Create("Post").AddComponent<engine::PostProcessVolume>();
      // Switched off before the Step that ends this method, because the buttons are listed from
      // what is active then.
      volume->profile.vignette.active = false;
      tester.postProcessingVolume = volume;
    }
    tester.resolutionText = &engine::GameObject::Create("Resolution").AddComponent<engine::Text>();
    Step();
    return tester;
  }

  std::vector<std::string> Labels(const PerfomanceTester& tester) const {
    std::vector<std::string> out;
    for (engine::Transform* child : tester.buttonsHolder->children()) {
      out.push_back(child->gameObject().GetComponent<PerfomanceTesterButton>()->text->text());
    }
    return out;
  }
  // The index follows the order seen in Labels and has to be below the number of children. It
  // shifts with the scene: "Render Features" is 4 with light and volume, but 0 without them.
  PerfomanceTesterButton& Button(const PerfomanceTester& tester, std::size_t i) const {
    return *tester.buttonsHolder->children()[i]->gameObject().GetComponent<PerfomanceTesterButton>();
  }
  static glm::vec4 Colour(PerfomanceTesterButton& b) { return b.button->GetComponent<engine::Image>()->color(); }

  engine::Light* light = nullptr;
  engine::PostProcessVolume* volume = nullptr;
};

TEST_F(PerfomanceTesterFixture, ListsOneButtonPerFeatureFoundAndEachSwitchesItsFeature) {
  PerfomanceTester& tester = Tester(true, true);
  EXPECT_EQ(Labels(tester), (std::vector<std::string>{"Shadows", "Post Processing", "Bloom", "ColorAdjustments",
                                                      "Render Features", "Outline"}))
      << "no sky material, and the inactive vignette gets no button";

  PerfomanceTesterButton& shadows = Button(tester, 0);
  EXPECT_EQ(Colour(shadows), PerfomanceTesterButton::kOnColor);
  shadows.OnButtonClicked();
  EXPECT_EQ(light->shadows, engine::LightShadows::None);
  EXPECT_EQ(Colour(shadows), PerfomanceTesterButton::kOffColor);
  // The second click has to bring back Soft, the setting the light started with, and not just any
  // kind of shadow.
  shadows.OnButtonClicked();
  EXPECT_EQ(light->shadows, engine::LightShadows::Soft);

  PerfomanceTesterButton& bloom = Button(tester, 2);
  bloom.OnButtonClicked();
  EXPECT_FALSE(volume->profile.bloom.active);
  PerfomanceTesterButton& outline = Button(tester, 5);
  EXPECT_EQ(Colour(outline), PerfomanceTesterButton::kOffColor) << "the outline starts off";
  // With the outline off, this click on "Render Features" turns the feature on, while the
  // outline's own button goes on showing the off colour. A button's colour therefore tells its
  // last click, not the feature's present state.
  Button(tester, 4).OnButtonClicked();
  EXPECT_TRUE(tester.forwardRendererData->rendererFeatures[0]->isActive);
  EXPECT_EQ(Colour(outline), PerfomanceTesterButton::kOffColor) << "single buttons keep their colour until clicked";
}

TEST_F(PerfomanceTesterFixture, ASceneWithoutLightOrVolumeGetsNeitherButton) {
  PerfomanceTester& tester = Tester(false, false);
  EXPECT_EQ(Labels(tester), (std::vector<std::string>{"Render Features", "Outline"}));
}

TEST_F(PerfomanceTesterFixture, TheSliderScalesTheStartingResolutionInTenths) {
  // Set before the tester is made, since its starting size is the base for scaling. 5.7 is cut to
  // 5 tenths, giving 540 by 1170. At 10 the width returns to 1080; scaling the current size
  // instead would leave it at 540.
  engine::Screen::SetSizeInternal(1080, 2340, true);
  PerfomanceTester& tester = Tester(false, false);
  tester.OnResolutionValueChanged(5.7f);
  EXPECT_EQ(engine::Screen::width(), 540);
  EXPECT_EQ(engine::Screen::height(), 1170);
  EXPECT_EQ(tester.resolutionText->text(), "Resolution: 0.5");
  tester.OnResolutionValueChanged(10.0f);
  EXPECT_EQ(engine::Screen::width(), 1080);
  // Repeated suffixes are removed together, as a copy of a copy carries two.
  EXPECT_EQ(WithoutCloneSuffix("Bloom(Clone)(Clone)"), "Bloom");
  // The size is set through static calls and not through this test's world, so it is put to 540 by
  // 960 for the tests that follow.
  engine::Screen::SetSizeInternal(540, 960, false);
}

}  // namespace
