#pragma once
// StartupTiming: where the time from process start to the first drawn frame goes. Each start-up
// step marks its end; when the first frame has been swapped onto the screen one info line names
// the total and the steps, e.g. "first frame drawn after 142 ms (before main 18, window 61, ...)".
//
// Process start is the kernel's start time of the process (read once, at main); the time before
// main is what loading the program and its libraries took. The kernel counts that start in clock
// ticks (10 ms), so "before main" is rounded to a tick; the steps after it are exact.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class StartupTiming {
 public:
  using Clock = std::chrono::steady_clock;

  /// The run's timing, started at the first call (call it first thing in main).
  static StartupTiming& Get();

  /// The step that ends now, named for the line.
  void Mark(std::string_view step);
  /// After the first swap: logs the line once; later calls do nothing.
  void FirstFrameDrawn();

 private:
  StartupTiming();
  std::string Line() const;

  struct Step {
    std::string name;
    Clock::time_point end;
  };
  Clock::time_point mainEntered_;
  double beforeMainMs_ = 0.0;
  std::vector<Step> steps_;
  bool reported_ = false;
};

}  // namespace app
