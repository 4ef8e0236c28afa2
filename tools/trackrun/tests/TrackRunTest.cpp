/*
 * Plays the test level for real, once with each script, and checks that the outcome, the place of
 * death and the analytics journal agree. Each test has its own temporary folder, so neither reads
 * the other's preferences or journal.
 */
#include <algorithm>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/platform/TempFolder.h"
#include "tools/trackrun/src/TrackRun.h"

namespace {

using ::testing::Contains;
using ::testing::Not;

trackrun::RunResult PlayHeadless(trackrun::Script script, const platform_tests::TempFolder& folder) {
  trackrun::RunSettings settings;
  settings.script = script;
  settings.dataDir = folder.path();
  return trackrun::Play(settings);
}

TEST(TrackRun, RunningStraightDownTheTestLevelCrossesTheFinishAndEndsAsAWin) {
  platform_tests::TempFolder folder;
  // The capture has to exist before the run starts, so that errors logged while loading are seen
  // too.
  engine::LogCapture log;
  const trackrun::RunResult run = PlayHeadless(trackrun::Script::Straight, folder);
  for (const engine::LogEntry& line : log.entries()) {
    EXPECT_NE(line.level, engine::LogLevel::Error) << "the test level plays cleanly: " << line.message;
  }
  // A run cut off by the frame cap also has won at false, so the checks below need a finished
  // level first.
  ASSERT_TRUE(run.ended) << "after " << run.frames << " frames";
  EXPECT_TRUE(run.won);
  // A win still includes a death here; deathZ would stay 0 without one.
  EXPECT_GT(run.deathZ, 145.0f) << "spent its ropes on the finish walls";
  EXPECT_THAT(run.journal, Contains("Publisher.LevelCompleted"));
  EXPECT_THAT(run.journal, Not(Contains("Publisher.LevelFailed")));
}

TEST(TrackRun, SteeringIntoTheBigEnemyBeforeTheDrillWallEndsAsALoss) {
  platform_tests::TempFolder folder;
  const trackrun::RunResult run = PlayHeadless(trackrun::Script::IntoEnemy, folder);
  ASSERT_TRUE(run.ended) << "after " << run.frames << " frames";
  EXPECT_FALSE(run.won);
  // Accepts 119.5 to 122.5.
  EXPECT_NEAR(run.deathZ, 121.0f, 1.5f) << "stopped and died at the drill wall";
  EXPECT_THAT(run.journal, Contains("Publisher.LevelFailed"));
  EXPECT_THAT(run.journal, Not(Contains("Publisher.LevelCompleted")));
}

}  // namespace
