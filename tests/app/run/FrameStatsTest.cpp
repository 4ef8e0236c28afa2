/*
 * Checks the frame time summary and the report printed from it. Frames with time in two stages
 * only are fed through Note and read back as text from Report, so the expected lines pin both the
 * arithmetic and the exact layout. The summary function is also tried alone, on samples whose
 * mean, median and 99th percentile can be worked out by hand. Warm-up frames must leave no trace
 * in any figure.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/FrameStats.h"

namespace {

using engine::FrameStage;

TEST(FrameStatsTest, SummariesOfKnownSamples) {
  struct Case {
    const char* name;
    std::vector<double> ms;
    double mean, median, p99;
  };
  std::vector<double> hundred;
  for (int i = 100; i >= 1; --i) hundred.push_back(i);  // unsorted on purpose
  std::vector<double> twoHundred;
  for (int i = 1; i <= 200; ++i) twoHundred.push_back(i);
  const Case cases[] = {
      {"one frame", {2.5}, 2.5, 2.5, 2.5},
      {"odd count: the middle one", {3, 1, 2}, 2, 2, 3},
      {"even count: between the middle two", {4, 1, 3, 2}, 2.5, 2.5, 4},
      {"1..100: the 99th of 100", hundred, 50.5, 50.5, 99},
      {"1..200: the 198th of 200", twoHundred, 100.5, 100.5, 198},
      {"one slow frame of 100 does not set the 99th percentile",
       [] {
         // The slow frame is the 100th in order and the percentile takes the 99th, so it stays at
         // 1.0; the mean does feel it: (99 * 1 + 50) / 100 = 1.49.
         std::vector<double> v(99, 1.0);
         v.push_back(50.0);
         return v;
       }(),
       1.49, 1.0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const app::FrameSummary s = app::Summarise(c.ms);
    EXPECT_EQ(s.frames, static_cast<long long>(c.ms.size()));
    EXPECT_DOUBLE_EQ(s.mean, c.mean);
    EXPECT_DOUBLE_EQ(s.median, c.median);
    EXPECT_DOUBLE_EQ(s.p99, c.p99);
  }
  // No samples must give zeros, not the result of a division by zero.
  const app::FrameSummary none = app::Summarise({});
  EXPECT_EQ(none.frames, 0);
  EXPECT_EQ(none.mean, 0.0);
  EXPECT_EQ(none.p99, 0.0);
}

// Takes milliseconds but stores seconds; the report turns them back into milliseconds.
engine::FrameStageTimes Frame(double physicsMs, double componentsMs) {
  engine::FrameStageTimes t;
  t[FrameStage::Physics] = physicsMs / 1e3;
  t[FrameStage::Components] = componentsMs / 1e3;
  t.total = (physicsMs + componentsMs) / 1e3;
  return t;
}

TEST(FrameStatsTest, TheReportLeavesOutTheWarmUpAndGivesEachStageItsShare) {
  // Two of the six frames are warm-up. Were they counted, the mean would be (2 * 200 + 4 * 4) / 6,
  // about 69.3, and not 4.
  app::FrameStats stats(2, 6);
  stats.Note(Frame(100, 100));  // warm-up: loading
  stats.Note(Frame(100, 100));
  stats.Note(Frame(1, 3));
  stats.Note(Frame(1, 3));
  stats.Note(Frame(1, 3));
  stats.Note(Frame(1, 3));
  EXPECT_EQ(stats.framesKept(), 4);

  const std::string report = stats.Report(47.54);
  std::istringstream lines(report);
  std::vector<std::string> got;
  for (std::string line; std::getline(lines, line);) got.push_back(line);
  EXPECT_THAT(got, testing::ElementsAre("frame_ms frames=4 mean=4.000 median=4.000 p99=4.000",
                                        "stage input mean=0.000 share=0.0%", "stage physics mean=1.000 share=25.0%",
                                        "stage tasks mean=0.000 share=0.0%", "stage components mean=3.000 share=75.0%",
                                        "stage tweens mean=0.000 share=0.0%", "stage render mean=0.000 share=0.0%",
                                        "peak_rss_mb=47.5"));
}

TEST(FrameStatsTest, ARunOfOnlyWarmUpFramesReportsNoFramesRatherThanNonsense) {
  app::FrameStats stats(60, 10);
  // Ten frames do not fill a warm-up of 60, so the shares have a total of zero to divide by and
  // must still print as 0.0%.
  for (int i = 0; i < 10; ++i) stats.Note(Frame(1, 1));
  EXPECT_EQ(stats.framesKept(), 0);
  EXPECT_THAT(stats.Report(1.0), testing::StartsWith("frame_ms frames=0 mean=0.000 median=0.000 p99=0.000\n"
                                                     "stage input mean=0.000 share=0.0%\n"));
}

TEST(FrameStatsTest, ALevelLoadStartsTheWarmUpAgain) {
  app::FrameStats stats(2, 10);
  for (int i = 0; i < 5; ++i) stats.Note(Frame(1, 1));  // the main scene before the level
  // Three of the five frames so far were past the warm-up. They are dropped here and two more are
  // skipped, which leaves the last one: 2 + 2 = 4 ms.
  stats.RestartWarmup();
  stats.Note(Frame(50, 50));  // the level's first frames
  stats.Note(Frame(50, 50));
  stats.Note(Frame(2, 2));
  EXPECT_EQ(stats.framesKept(), 1);
  EXPECT_THAT(stats.Report(1.0), testing::StartsWith("frame_ms frames=1 mean=4.000 median=4.000 p99=4.000\n"));
}

TEST(FrameStatsTest, PeakMemoryIsThatOfThisProcess) {
  const double peak = app::PeakRssMb();
  // A wide range is enough to catch a wrong unit: 100 MB given in kilobytes would be 102400, above
  // the bound of 65536.
  EXPECT_GT(peak, 1.0) << "a running test program holds more than a megabyte";
  EXPECT_LT(peak, 64.0 * 1024.0);
}

}  // namespace
