#include <algorithm>

#include <gtest/gtest.h>

#include "engine/platform/FramePacer.h"

namespace {

// A clock that moves only when the wait sleeps or spins, and a sleep that wakes late (or early).
struct FakeTime {
  double now = 100.0;
  double wakeError = 0.0;                            ///< added to every sleep (a sleep lasts at least half its time)
  static constexpr double kShortestSleep = 0.00005;  ///< as a real timer's
  int sleeps = 0;
  int spins = 0;
};

double Wait(FakeTime& t, double seconds) {
  return engine::WaitPrecisely(
      seconds, [&] { return t.now; },
      [&](double s) {
        ++t.sleeps;
        t.now += std::max({s / 2, s + t.wakeError, FakeTime::kShortestSleep});
      },
      [&] {
        ++t.spins;
        t.now += 0.00001;
      });
}

TEST(WaitPreciselyTest, SleepsUntilTheLastStretchAndSpinsNoMoreThanIt) {
  struct Case {
    const char* what;
    double seconds;
    double wakeError;
  };
  const Case cases[] = {
      {"a frame's wait, woken on time", 0.012, 0.0},
      {"woken late", 0.012, 0.00015},
      {"woken early again and again", 0.012, -0.003},
      {"shorter than the spin", 0.0001, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeTime t;
    t.wakeError = c.wakeError;
    const double start = t.now;
    const double spun = Wait(t, c.seconds);
    EXPECT_GE(t.now - start, c.seconds) << "never ends early";
    EXPECT_LE(spun, engine::kMaxSpinSeconds + 1e-12);
    EXPECT_LE(t.now - start, c.seconds + std::max(0.0, c.wakeError) + FakeTime::kShortestSleep + 0.00002);
  }
  FakeTime t;
  EXPECT_EQ(Wait(t, 0.0), 0.0);
  EXPECT_EQ(t.sleeps + t.spins, 0) << "no wait, no sleep";
}

}  // namespace
