/*
 * Runs the whole application inside the test process and judges it by what it leaves behind: the
 * exit code, the saved preferences, the analytics journal, the log and screenshots. The fixture's
 * temporary folder usually serves as the data folder, so several runs in one test carry on from
 * each other's saved state, while each test starts with an empty one. Where a run has to be
 * watched or stopped from within, a system added to the world through the run's setup callback
 * does it.
 */
#include <csignal>
#include <fstream>

#include <glm/geometric.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "app/Run.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/Content.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Compared with the stored text as a string, so the order of the keys and the lack of spaces count
// too.
constexpr const char* kInitial =
    R"({"Game":{"Level":{"Value":1},"Coins":{"Value":0}},"Settings":{"SoundEnabled":{"Value":true},"VibrationEnabled":{"Value":true}}})";

class HeadlessRunTest : public ::testing::Test {
 protected:
  int RunFrames(long long frames, std::optional<int> level = std::nullopt) {
    app::Options options;
    options.headless = true;
    options.frames = frames;
    options.dataDir = folder.path().string();
    options.level = level;
    return app::Run(options);
  }
  std::string Stored(const char* key) const {
    return engine::PrefsStore(folder.path() / "prefs.json").GetString(key, "<none>");
  }

  platform_tests::TempFolder folder;
};

TEST_F(HeadlessRunTest, FirstRunStoresTheInitialStateAndLogsTheStartUpCalls) {
  engine::LogCapture log;
  EXPECT_EQ(RunFrames(5), 0);
  EXPECT_EQ(Stored("Data"), kInitial);
  EXPECT_TRUE(log.Contains("Analytics - Init", engine::LogLevel::Info));
  // The journal holds one JSON object a line. Only its two ends are checked: whatever other calls
  // lie between them may change without breaking this test.
  std::ifstream journal(folder.path() / "analytics.jsonl");
  std::vector<std::string> calls;
  for (std::string line; std::getline(journal, line);) {
    const auto entry = nlohmann::json::parse(line);
    calls.push_back(entry["service"].get<std::string>() + "." + entry["call"].get<std::string>());
  }
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "GameAnalytics.Initialize");
  EXPECT_EQ(calls.back(), "Publisher.GameStarted");
}

// Counts the frames it sees; in frame raiseAt it sends the process a SIGTERM.
class FrameCounter final : public engine::WorldSystem {
 public:
  // The count is held by reference so that the test can still read it after the run has returned.
  FrameCounter(int& frames, int raiseAt) : frames_(frames), raiseAt_(raiseAt) {}
  void EndOfFrame() override {
    // A raiseAt of -1 never equals a count that grows from 1, so the system then only counts. The
    // run must have its own handler in place by now: by default SIGTERM would end the whole test
    // program.
    if (++frames_ == raiseAt_) std::raise(SIGTERM);
  }

 private:
  int& frames_;
  int raiseAt_;
};

TEST_F(HeadlessRunTest, ASigtermStopsAnEndlessRunAfterItsFrameAndTheProgressIsSaved) {
  app::Options options;
  options.headless = true;
  options.dataDir = folder.path().string();
  options.level = 7;  // frames = -1: only the signal ends it
  int frames = 0;
  EXPECT_EQ(app::Run(options, [&frames](engine::World& world) { world.AddSystem<FrameCounter>(frames, 30); }), 0);
  // The signal comes at the end of frame 30, so a 31st frame would mean that the loop looked at
  // the stop too late.
  EXPECT_EQ(frames, 30);
  EXPECT_THAT(Stored("Data"), HasSubstr(R"("Level":{"Value":7})"));

  // The stop was that run's: the next one runs its frames.
  frames = 0;
  options.frames = 5;
  EXPECT_EQ(app::Run(options, [&frames](engine::World& world) { world.AddSystem<FrameCounter>(frames, -1); }), 0);
  EXPECT_EQ(frames, 5);
}

TEST_F(HeadlessRunTest, LevelOptionIsStoredBeforeStart) {
  // One frame is enough, since the level has to reach the saved state without being played.
  EXPECT_EQ(RunFrames(1, 12), 0);
  EXPECT_THAT(Stored("Data"), HasSubstr(R"("Level":{"Value":12})"));
}

TEST_F(HeadlessRunTest, ProgressThatCannotBeSavedIsSaidInWordsAndFailsTheRun) {
  struct Case {
    const char* what;
    const char* blocker;  ///< a folder in the way of the file
    const char* says;
  };
  const Case cases[] = {
      {"the preferences file is a folder", "prefs.json", "Is a directory"},
      {"the temporary file is a folder", "prefs.json.tmp", "cannot remove the leftover"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case has a folder of its own, so the blocker of one case is not in the way of the next.
    platform_tests::TempFolder data;
    // A folder standing under the file's name makes the save fail for any user, whereas a
    // write-protected file would not stop an administrator.
    std::filesystem::create_directory(data.path() / c.blocker);
    app::Options options;
    options.headless = true;
    options.frames = 3;
    options.dataDir = data.path().string();
    engine::LogCapture log;
    EXPECT_NE(app::Run(options), 0);
    EXPECT_TRUE(log.Contains(c.says, engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("Progress could not be saved", engine::LogLevel::Error));
  }
}

TEST_F(HeadlessRunTest, CorruptStateIsKeptAndTheGameStartsFresh) {
  // This is valid JSON with a word where the level's number belongs, so the text parses and only
  // reading the state from it fails.
  const std::string corrupt = R"({"Game":{"Level":{"Value":"nine"}}})";
  {
    // Flush puts the values on disk, and the inner scope ends this store before the run opens the
    // same file.
    engine::PrefsStore prefs(folder.path() / "prefs.json");
    prefs.SetString("Data", corrupt);
    prefs.SetInt("AH_GA_Level", 4);
    ASSERT_TRUE(prefs.Flush());
  }
  EXPECT_EQ(RunFrames(5), 0);
  // The unreadable text moves to a second key, so it is not lost when the fresh state is written
  // over the first.
  EXPECT_EQ(Stored("Data.corrupt"), corrupt);
  EXPECT_EQ(Stored("Data"), kInitial);
  EXPECT_EQ(engine::PrefsStore(folder.path() / "prefs.json").GetInt("AH_GA_Level"), 4) << "other keys survive";
}

TEST_F(HeadlessRunTest, TheGameLoadsAndUncoversItsLevelByItself) {
  std::vector<std::string> lines;
  {
    engine::LogCapture log;
    EXPECT_EQ(RunFrames(180), 0);
    const std::vector<std::string> milestones = {"Analytics - Init", "Analytics - StartLevel:1, attempt: 1",
                                                 "Scene 'level1' loaded (build index 1)", "Screen uncovered"};
    // Only messages equal to a milestone are collected, in the order logged. The comparison
    // therefore fails on a missing, repeated or misplaced milestone, while other log lines do not
    // matter.
    for (const auto& entry : log.entries()) {
      for (const std::string& m : milestones) {
        if (entry.message == m) lines.push_back(m);
      }
    }
    EXPECT_EQ(lines, milestones) << log.Text();
  }
  std::ifstream journal(folder.path() / "analytics.jsonl");
  int levelStarts = 0;
  for (std::string line; std::getline(journal, line);) {
    const auto entry = nlohmann::json::parse(line);
    if (entry["call"] == "LevelStarted") {
      ++levelStarts;
      EXPECT_EQ(entry["levelNumber"], 1);
      EXPECT_EQ(entry["attemptNumber"], 1);
    }
  }
  EXPECT_EQ(levelStarts, 1);

  // The same data folder is used again, so the attempts are counted on from the first run and
  // level 1 now starts as attempt 2.
  engine::LogCapture second;
  EXPECT_EQ(RunFrames(60), 0);
  EXPECT_TRUE(second.Contains("Analytics - StartLevel:1, attempt: 2", engine::LogLevel::Info)) << second.Text();
}

// A copy of the content with a test level beside the play cycle: --content runs on the copy,
// --scene plays the test level in place of the stored one, which stays as it was.
TEST_F(HeadlessRunTest, SceneOptionPlaysANamedSceneOfAnotherContentFolder) {
  // The content root belongs to the whole process, so it is remembered here and put back at the
  // end for the tests that follow.
  const std::filesystem::path previousRoot = engine::Content::root();
  const std::filesystem::path copy = folder.path() / "pack";
  std::filesystem::copy(previousRoot, copy, std::filesystem::copy_options::recursive);
  std::filesystem::create_directories(copy / "scenes/test");
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before a run reads it.
  std::ofstream(copy / "scenes/test/probe.json") << R"({"name": "probe", "objects": [{"name": "ProbeTrack"}]})";

  auto run = [&](const std::string& scene) {
    engine::LogCapture log;
    app::Options options;
    options.headless = true;
    options.frames = 120;
    options.dataDir = folder.path().string();
    options.contentDir = copy.string();
    options.scene = scene;
    // Level 2 is stored while another scene is asked for, so the log tells the two apart: if the
    // scene option had no effect, 'level2' would be loaded.
    options.level = 2;
    EXPECT_EQ(app::Run(options), 0);
    return log.Text();
  };
  const std::string played = run("test/probe");
  EXPECT_THAT(played, HasSubstr("Scene 'probe' loaded (build index 21)"));
  EXPECT_THAT(played, Not(HasSubstr("Scene 'level2' loaded")));
  EXPECT_THAT(Stored("Data"), HasSubstr(R"("Level":{"Value":2})"));

  // A scene that does not exist is no reason to fail: the run still returns 0, which the lambda
  // checks, and falls back to the stored level.
  const std::string missing = run("test/nothing");
  EXPECT_THAT(missing, HasSubstr("No scene file"));
  EXPECT_THAT(missing, HasSubstr("--scene test/nothing cannot be played; the stored level is played instead"));
  EXPECT_THAT(missing, HasSubstr("Scene 'level2' loaded (build index 2)"));
  engine::Content::SetRoot(previousRoot);
}

// A real window (offscreen on a machine without a display): the first frames are covered, and
// once the level has arrived and the cover has gone the track shows.
TEST_F(HeadlessRunTest, TheWindowShowsACoveredScreenFirstAndTheLevelAfterTheUncover) {
  auto run = [this](long long frames, const std::string& shot) {
    app::Options options;
    options.frames = frames;
    options.dataDir = folder.path().string();
    options.screenshot = (folder.path() / shot).string();
    return app::Run(options);
  };
  // Any failure of this first run is taken to mean that there is no window to be had, and skips
  // the test. The second run has no such excuse and must succeed.
  if (run(3, "covered.png") != 0) GTEST_SKIP() << "no window can be opened here";
  const auto covered = engine::Bitmap::Load((folder.path() / "covered.png").string());
  ASSERT_TRUE(covered.has_value());
  // The fader's cover is one dark colour over the whole screen.
  const engine::Color cover = covered->Pixel(270, 480);
  // The three channels add up to 3 for white, so a sum below 0.8 is a dark colour.
  EXPECT_LT(cover.r + cover.g + cover.b, 0.8f);
  // These points lie far from the first one and from each other. Their colours may differ from it
  // by 0.02, which lets rounding pass but not a bright piece of the level.
  for (const glm::ivec2 p : {glm::ivec2(270, 100), glm::ivec2(50, 900), glm::ivec2(500, 20)}) {
    const engine::Color c = covered->Pixel(p.x, p.y);
    EXPECT_NEAR(glm::distance(glm::vec3(c), glm::vec3(cover)), 0.0f, 0.02f) << "covered at " << p.x << "," << p.y;
  }

  ASSERT_EQ(run(150, "level.png"), 0);
  const auto level = engine::Bitmap::Load((folder.path() / "level.png").string());
  ASSERT_TRUE(level.has_value());
  const engine::Color road = level->Pixel(270, 400);
  EXPECT_GT(road.b, 0.5f) << "the light blue road in the middle of the screen";
  EXPECT_GT(road.r + road.g + road.b, 1.5f);
}

TEST_F(HeadlessRunTest, AnEndedLevelShowsItsScreenWhichPaysItsRewardOnceTheCoinsHaveLanded) {
  struct Case {
    const char* end;
    const char* stored;
  };
  // The order of the cases matters, because both runs share one data folder and the coins add up:
  // 0 + 100 after the win, then 100 + 100 after the loss.
  for (const Case c : {Case{"win", R"("Coins":{"Value":100})"}, Case{"lose", R"("Coins":{"Value":200})"}}) {
    app::Options options;
    options.headless = true;
    options.frames = 420;
    options.dataDir = folder.path().string();
    options.endLevel = c.end;
    EXPECT_EQ(app::Run(options), 0);
    EXPECT_THAT(Stored("Data"), HasSubstr(c.stored)) << c.end << ": each x3 screen pays 100 on show";
    EXPECT_THAT(Stored("Data"), HasSubstr(R"("Level":{"Value":1})")) << "nobody has chosen to go on";
  }
}

}  // namespace
