/*
 * Measures the start-up and reports it in one log line. The single instance notes when main was
 * entered and asks the kernel how long the process had been alive by then; each Mark adds the end
 * of a step, and FirstFrameDrawn adds the last one, logs the line and closes the list.
 */
#include "app/StartupTiming.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/core/Log.h"

namespace app {
namespace {

// How long ago the kernel started this process, in ms; 0 when /proc cannot tell.
double MillisecondsSinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The command name (field 2) may hold spaces and parentheses: count fields after its last ')'.
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return 0.0;
  std::istringstream fields(text.substr(close + 1));
  std::string field;
  // Field 3 is the first after the name; the start time is field 22.
  for (int n = 3; n < 22 && fields >> field; ++n) {
  }
  // The loop took fields 3 to 21, which leaves field 22 next in the stream.
  unsigned long long startTicks = 0;
  if (!(fields >> startTicks)) return 0.0;
  const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
  timespec now{};
  // CLOCK_BOOTTIME counts from boot with suspended time included, as the kernel's start time does,
  // so the two can be subtracted.
  if (ticksPerSecond <= 0 || ::clock_gettime(CLOCK_BOOTTIME, &now) != 0) return 0.0;
  const double nowMs = static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
  // At 100 ticks a second, 12345 ticks are 123450 ms; with the clock at 123468 ms, the process is
  // 18 ms old.
  const double startMs = static_cast<double>(startTicks) * 1e3 / static_cast<double>(ticksPerSecond);
  return nowMs > startMs ? nowMs - startMs : 0.0;
}

double Milliseconds(StartupTiming::Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

StartupTiming& StartupTiming::Get() {
  static StartupTiming timing;
  return timing;
}

// mainEntered_ is declared first and so is set first; the time spent reading /proc falls after it,
// in the first step.
StartupTiming::StartupTiming() : mainEntered_(Clock::now()), beforeMainMs_(MillisecondsSinceProcessStart()) {}

void StartupTiming::Mark(std::string_view step) {
  if (!reported_) steps_.push_back({std::string(step), Clock::now()});
}

std::string StartupTiming::Line() const {
  const Clock::time_point end = steps_.empty() ? Clock::now() : steps_.back().end;
  char number[32];
  // The total is rounded on its own, so the rounded steps may not add up to it exactly.
  std::snprintf(number, sizeof number, "%.0f", beforeMainMs_ + Milliseconds(end - mainEntered_));
  std::string line = std::string("first frame drawn after ") + number + " ms (before main ";
  std::snprintf(number, sizeof number, "%.0f", beforeMainMs_);
  line += number;
  Clock::time_point from = mainEntered_;
  for (const Step& step : steps_) {
    // Each step runs from the end of the one before. Marks at 61 and 124 ms after main give steps
    // of 61 and 63, and with 18 before main a total of 142.
    std::snprintf(number, sizeof number, "%.0f", Milliseconds(step.end - from));
    line += ", " + step.name + " " + number;
    from = step.end;
  }
  return line + ")";
}

void StartupTiming::FirstFrameDrawn() {
  if (reported_) return;
  // Marked before reported_ is set, because Mark ignores steps after that.
  Mark("first frame");
  engine::Log::Info(Line());
  reported_ = true;
}

}  // namespace app
