#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "app/Run.h"
#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

using ::testing::HasSubstr;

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

TEST_F(HeadlessRunTest, LevelOptionIsStoredBeforeStart) {
  EXPECT_EQ(RunFrames(1, 12), 0);
  EXPECT_THAT(Stored("Data"), HasSubstr(R"("Level":{"Value":12})"));
}

TEST_F(HeadlessRunTest, CorruptStateIsKeptAndTheGameStartsFresh) {
  const std::string corrupt = R"({"Game":{"Level":{"Value":"nine"}}})";
  {
    engine::PrefsStore prefs(folder.path() / "prefs.json");
    prefs.SetString("Data", corrupt);
    prefs.SetInt("AH_GA_Level", 4);
    ASSERT_TRUE(prefs.Flush());
  }
  EXPECT_EQ(RunFrames(5), 0);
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

  engine::LogCapture second;
  EXPECT_EQ(RunFrames(60), 0);
  EXPECT_TRUE(second.Contains("Analytics - StartLevel:1, attempt: 2", engine::LogLevel::Info)) << second.Text();
}

}  // namespace
