#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "app/Run.h"
#include "engine/platform/PrefsStore.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

using ::testing::ElementsAre;

// The whole game headless with the built-in player at the controls; nothing but its finger plays.
class AutoplayRunTest : public ::testing::Test {
 protected:
  void Play(long long frames, const std::string& endLevel = "", bool oneLevel = false) {
    app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.seed = 7;
    options.frames = frames;
    options.dataDir = folder.path().string();
    options.endLevel = endLevel;
    options.oneLevel = oneLevel;
    ASSERT_EQ(app::Run(options), 0);
  }
  /// The publisher's level calls of the journal, as "call level/attempt".
  std::vector<std::string> LevelCalls() const {
    std::vector<std::string> calls;
    std::ifstream journal(folder.path() / "analytics.jsonl");
    for (std::string line; std::getline(journal, line);) {
      const auto entry = nlohmann::json::parse(line);
      if (entry["service"] != "Publisher" || !entry.contains("levelNumber")) continue;
      calls.push_back(entry["call"].get<std::string>() + " " + std::to_string(entry["levelNumber"].get<int>()) + "/" +
                      std::to_string(entry["attemptNumber"].get<int>()));
    }
    return calls;
  }
  nlohmann::json Saved() const {
    return nlohmann::json::parse(engine::PrefsStore(folder.path() / "prefs.json").GetString("Data", "{}"));
  }

  platform_tests::TempFolder folder;
};

// Two minutes of play: it starts each level with a touch, wins, and moves on from the win screen.
TEST_F(AutoplayRunTest, WinsLevelAfterLevelAndPressesOnFromTheWinScreen) {
  Play(2 * 60 * 60);
  const std::vector<std::string> calls = LevelCalls();
  ASSERT_GE(calls.size(), 4u);
  EXPECT_THAT(std::vector<std::string>(calls.begin(), calls.begin() + 4),
              ElementsAre("LevelStarted 1/1", "LevelCompleted 1/1", "LevelStarted 2/1", "LevelCompleted 2/1"));
  const nlohmann::json saved = Saved();
  EXPECT_GE(saved["Game"]["Level"]["Value"].get<int>(), 3);
  EXPECT_GT(saved["Game"]["Coins"]["Value"].get<int>(), 0);
}

// A lost level is played again from the lose screen, and then won.
TEST_F(AutoplayRunTest, PlaysALostLevelAgainFromTheLoseScreen) {
  Play(50 * 60, "lose");
  const std::vector<std::string> calls = LevelCalls();
  ASSERT_GE(calls.size(), 5u);
  EXPECT_THAT(
      std::vector<std::string>(calls.begin(), calls.begin() + 5),
      ElementsAre("LevelStarted 1/1", "LevelFailed 1/1", "LevelRestart 1/1", "LevelStarted 1/2", "LevelCompleted 1/2"));
  EXPECT_EQ(Saved()["Game"]["Level"]["Value"].get<int>(), 2);
}

// --one-level: the run ends with the first level, however many frames were allowed.
TEST_F(AutoplayRunTest, OneLevelStopsWhenTheFirstLevelEnds) {
  Play(2 * 60 * 60, "", true);
  EXPECT_THAT(LevelCalls(), ElementsAre("LevelStarted 1/1", "LevelCompleted 1/1"));
}

}  // namespace
