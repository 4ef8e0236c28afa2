/*
 * Checks what the game controller sets off and in which order. Haptics, analytics and a
 * subscribing component all write lines into one journal, so a single comparison covers order
 * across all of them. The fixture installs these recorders and a save system. Most tests then call
 * Started, which runs the start-up and empties the journal, before they trigger one action and
 * compare what it added.
 */
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PrefsStore.h"
#include "game/analytics/AnalyticsServices.h"
#include "game/core/GameC.h"
#include "game/core/LevelsController.h"
#include "game/core/SLS.h"
#include "game/core/SaveLoadSystem.h"
#include "game/core/Taptic.h"
#include "tests/support/WorldFixture.h"

namespace {

using namespace Vellum::Analytics;
using ::testing::ElementsAre;

// The stored text of an untouched save. It is compared as a whole string, so key order and spacing
// count as well as the values.
constexpr const char* kInitial =
    R"({"Game":{"Level":{"Value":1},"Coins":{"Value":0}},"Settings":{"SoundEnabled":{"Value":true},"VibrationEnabled":{"Value":true}}})";

// Everything the controller sets off, in one journal, so orders can be compared.
using Journal = std::vector<std::string>;

class JournalHaptics final : public engine::HapticsBackend {
 public:
  explicit JournalHaptics(Journal* j) : j_(j) {}
  void Play(engine::HapticPreset p) override {
    // The preset's value is the index, so the names must stay in the order of the enum.
    static const char* names[] = {"Selection", "Success", "Warning", "Failure", "Light", "Medium", "Heavy"};
    j_->push_back(std::string("haptic ") + names[static_cast<int>(p)]);
  }

 private:
  Journal* j_;
};

class JournalGA final : public IGameAnalytics {
 public:
  explicit JournalGA(Journal* j) : j_(j) {}
  void Initialize() override { j_->push_back("GA init"); }
  void NewProgressionEvent(ProgressionStatus s, const std::string& name) override {
    // Indexed by the status value, so this order has to follow the enum too.
    static const char* names[] = {"start", "complete", "fail"};
    j_->push_back(std::string("GA ") + names[static_cast<int>(s)] + " " + name);
  }
  void NewDesignEvent(const std::string& id) override { j_->push_back("GA design " + id); }

 private:
  Journal* j_;
};

class JournalPublisher final : public IPublisherAnalytics {
 public:
  explicit JournalPublisher(Journal* j) : j_(j) {}
  void GameStarted() override { j_->push_back("publisher game started"); }
  void LevelStarted(const LevelEventData& d) override { Note("level started", d); }
  void LevelCompleted(const LevelEventData& d) override { Note("level completed", d); }
  void LevelFailed(const LevelEventData& d) override { Note("level failed", d); }
  // Journals the raw stored text along with the report, which lets a test tell whether the write
  // came before or after it.
  void LevelRestart(const LevelEventData& d) override {
    Note("level restart", d);
    // What the saved state holds at the moment the restart is reported.
    j_->push_back("stored " + engine::Prefs::GetString("Data"));
  }

 private:
  // Level and attempt are joined by a slash: "publisher level started 1/1" is level 1, first
  // attempt.
  void Note(const char* what, const LevelEventData& d) {
    j_->push_back(std::string("publisher ") + what + " " + std::to_string(d.levelNumber) + "/" +
                  std::to_string(d.attemptNumber));
  }
  Journal* j_;
};

// One class fills three backend slots, with a separate instance for each. Init drops its callbacks
// and IsInitialized is true from the start, so no test here may depend on a callback arriving.
class Quiet final : public IAdMediation, public IAttribution, public ISocialNetwork {
 public:
  void SetSdkKey(const std::string&) override {}
  void SetUserId(const std::string&) override {}
  void SetVerboseLogging(bool) override {}
  void Initialize() override {}
  void Start(const AttributionConfig&) override {}
  bool IsInitialized() const override { return true; }
  void Init(std::function<void()>, std::function<void(bool)>) override {}
  void ActivateApp() override {}
};

// Subscribes in its own start-up work, as the game's listeners do.
class Listener final : public engine::Component {
 public:
  // Set by AddListener straight after the component is made, which is early enough because Start
  // runs only in a later step.
  Journal* journal = nullptr;
  void Start() override {
    // The controller must exist by the time this runs. A listener may still be created before the
    // controller, as long as no step comes in between.
    GameC& game = *GameC::Instance();
    game.OnInitCompleted.Subscribe([this] { Note("init completed"); });
    game.OnShowFadeUI.Subscribe([this] { Note("show fade"); });
    game.OnLevelStartLoading.Subscribe([this](int n) { Note("start loading " + std::to_string(n)); });
    game.OnLevelLoaded.Subscribe([this](int id) { Note("loaded " + std::to_string(id)); });
    game.OnLevelEnd.Subscribe([this](bool win) { Note(win ? "end win" : "end loss"); });
    game.OnLevelStarted.Subscribe([this] { Note("started"); });
  }

 private:
  // The suffix tells whether a save was in the store at that very moment, which places the first
  // write between two journal lines.
  void Note(const std::string& what) {
    journal->push_back(name() + ": " + what + (engine::Prefs::HasKey("Data") ? " (saved)" : ""));
  }
};

class GameCTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    // The backend is shared by the whole process, so the previous one is kept for TearDown.
    previousHaptics_ = engine::Haptics::SetBackend(std::make_shared<JournalHaptics>(&journal));
    engine::Haptics::SetEnabled(true);
    AnalyticsBackendSet backends;
    backends.gameAnalytics = std::make_unique<JournalGA>(&journal);
    backends.publisher = std::make_unique<JournalPublisher>(&journal);
    backends.adMediation = std::make_unique<Quiet>();
    backends.attribution = std::make_unique<Quiet>();
    backends.socialNetwork = std::make_unique<Quiet>();
    world.AddSystem<AnalyticsServices>(std::move(backends), AnalyticsSettings{}, "device");
    // The delay is the cool-down after a write, and changes made within it stay pending. Two tests
    // below depend on it: one waits it out, the other acts inside it.
    engine::GameObject::Create("SaveLoadSystem").AddComponent<SaveLoadSystem>().saveDelay = 1.0f;
  }
  void TearDown() override {
    // The recorder points at this test's journal, so it must not stay installed once the test is
    // over.
    engine::Haptics::SetBackend(previousHaptics_);
    engine::Haptics::SetEnabled(true);
  }

  GameC& AddController() { return engine::GameObject::Create("GameC").AddComponent<GameC>(); }
  void AddListener(const char* name) { engine::GameObject::Create(name).AddComponent<Listener>().journal = &journal; }
  // Start-up done and the journal emptied, ready for one turn of the cycle.
  GameC& Started() {
    GameC& game = AddController();
    AddListener("ui");
    // Two frames are needed: the first starts analytics, the second announces the end of
    // initialisation, writes the save and shows the fade.
    Step(2);
    journal.clear();
    return game;
  }

  Journal journal;

 private:
  std::shared_ptr<engine::HapticsBackend> previousHaptics_;
};

TEST_F(GameCTest, StartUpStartsAnalyticsThenInitialisesSavesAndCoversOneFrameLater) {
  engine::LogCapture log;
  AddListener("before");
  AddController();
  AddListener("after");
  Step();
  EXPECT_THAT(journal, ElementsAre("GA init", "publisher game started"));
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  EXPECT_TRUE(log.Contains("Analytics - Init", engine::LogLevel::Info));
  // Without a levels controller start-up logs an error but still goes on to the second frame's
  // work.
  EXPECT_TRUE(log.Contains("LevelsController MonoSingleton is null", engine::LogLevel::Error));
  journal.clear();
  Step();
  // The first pair has no "(saved)" and the second has, so the first write falls between the two
  // events. Both listeners hear them, whether created before or after the controller.
  EXPECT_THAT(journal, ElementsAre("before: init completed", "after: init completed", "before: show fade (saved)",
                                   "after: show fade (saved)"));
  EXPECT_EQ(engine::Prefs::GetString("Data"), kInitial);
}

class GameCLevelEndTest : public GameCTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GameCLevelEndTest, PlaysHapticAndReportsBeforeAnySubscriber) {
  const bool win = GetParam();
  GameC& game = Started();
  // The ui is told level 3 while the reports below still say 1, so the reported number does not
  // follow a level set this way.
  SLS::Data()->Game.Level.SetValue(3);
  game.InvokeOnStartLevelLoading();
  game.LevelEnd(win);
  const std::vector<std::string> expected =
      win ? std::vector<std::string>{"GA start Level_1",
                                     "publisher level started 1/1",
                                     "ui: start loading 3 (saved)",
                                     "haptic Success",
                                     "GA complete Level_1",
                                     "publisher level completed 1/1",
                                     "ui: end win (saved)"}
          : std::vector<std::string>{
                "GA start Level_1", "publisher level started 1/1", "ui: start loading 3 (saved)", "haptic Failure",
                "GA fail Level_1",  "publisher level failed 1/1",  "ui: end loss (saved)"};
  EXPECT_EQ(journal, expected);
}

INSTANTIATE_TEST_SUITE_P(WinAndLoss, GameCLevelEndTest, ::testing::Bool());

TEST_F(GameCTest, NextLevelAdvancesByOneBeyondTheLevelScenesAndWrites) {
  GameC& game = Started();
  SLS::Data()->Game.Level.SetValue(250);
  // 120 frames are two seconds, longer than the save delay of 1, so the write made by NextLevel is
  // not held back and can be checked without another step.
  Step(120);
  game.NextLevel();
  EXPECT_EQ(SLS::Data()->Game.Level.Value(), 251);
  EXPECT_NE(engine::Prefs::GetString("Data").find(R"("Level":{"Value":251})"), std::string::npos);
  EXPECT_EQ(journal.back(), "ui: show fade (saved)");
  // One more than the largest int would overflow, so the level has to stay where it is.
  SLS::Data()->Game.Level.SetValue(std::numeric_limits<int>::max());
  game.NextLevel();
  EXPECT_EQ(SLS::Data()->Game.Level.Value(), std::numeric_limits<int>::max()) << "the last level stays the last";
}

TEST_F(GameCTest, RestartReportsBeforeWritingAndKeepsTheLevel) {
  GameC& game = Started();
  SLS::Data()->Game.Coins.SetValue(7);  // inside the cool-down of the start-up write: pending
  game.RestartLevel();
  EXPECT_EQ(SLS::Data()->Game.Level.Value(), 1);
  // The attempt is 0 because no level was started. The stored text is still the initial one
  // without the 7 coins, which proves that the report comes before the write.
  EXPECT_THAT(journal,
              ElementsAre("publisher level restart 1/0", std::string("stored ") + kInitial, "ui: show fade (saved)"));
  EXPECT_NE(engine::Prefs::GetString("Data").find(R"("Coins":{"Value":7})"), std::string::npos);
}

class GameCVibrationTest : public GameCTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GameCVibrationTest, LevelLoadAndLevelEndFollowTheSwitch) {
  const bool on = GetParam();
  // Created ahead of the controller's start-up, so that the controller finds it there and passes
  // its load event on.
  LevelsController& levels = engine::GameObject::Create("levels").AddComponent<LevelsController>();
  GameC& game = Started();
  Taptic::SetTapticOn(on);
  levels.OnLevelLoaded.Invoke(2);
  // No level start was announced before, so these ends give haptics and ui lines but no analytics
  // lines.
  game.LevelEnd(true);
  game.LevelEnd(false);
  if (on) {
    // On a load the subscriber comes before the haptic, while at a level's end the haptic comes
    // first.
    EXPECT_THAT(journal, ElementsAre("ui: loaded 2 (saved)", "haptic Light", "haptic Success", "ui: end win (saved)",
                                     "haptic Failure", "ui: end loss (saved)"));
  } else {
    EXPECT_THAT(journal, ElementsAre("ui: loaded 2 (saved)", "ui: end win (saved)", "ui: end loss (saved)"));
  }
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, GameCVibrationTest, ::testing::Bool());

// LevelStart keeps no memory of earlier calls: three calls give three events, and none of them
// reaches analytics or haptics.
TEST_F(GameCTest, EveryTouchStartsTheLevelAgain) {
  GameC& game = Started();
  for (int i = 0; i < 3; ++i) game.LevelStart();
  EXPECT_THAT(journal, ElementsAre("ui: started (saved)", "ui: started (saved)", "ui: started (saved)"));
}

}  // namespace
