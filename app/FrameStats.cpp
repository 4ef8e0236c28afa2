/*
 * Collects frame times and turns them into a text report. Note skips the warm-up frames, then
 * stores each total in milliseconds and adds the stage times, in seconds, to running sums.
 * RestartWarmup clears both and counts the warm-up afresh; Report passes the stored totals to
 * Summarise and works out the stage figures from the sums.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <fmt/format.h>
#include <sys/resource.h>

namespace app {

FrameSummary Summarise(std::vector<double> milliseconds) {
  FrameSummary summary;
  if (milliseconds.empty()) return summary;
  std::sort(milliseconds.begin(), milliseconds.end());
  const std::size_t n = milliseconds.size();
  summary.frames = static_cast<long long>(n);
  summary.mean = std::accumulate(milliseconds.begin(), milliseconds.end(), 0.0) / static_cast<double>(n);
  summary.median = n % 2 == 1 ? milliseconds[n / 2] : (milliseconds[n / 2 - 1] + milliseconds[n / 2]) / 2.0;
  // Rank counts from 1, hence the - 1 below: 150 frames give ceil(148.5) = 149, index 148, with
  // one slower frame above it.
  const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(n)));
  summary.p99 = milliseconds[std::clamp<std::size_t>(rank, 1, n) - 1];
  return summary;
}

FrameStats::FrameStats(long long warmupFrames, long long expectedFrames) : warmupFrames_(warmupFrames) {
  // An endless run passes -1 and reserves nothing; 300 expected frames with 60 of warm-up reserve
  // 240.
  if (expectedFrames > warmupFrames) totalMs_.reserve(static_cast<std::size_t>(expectedFrames - warmupFrames));
}

void FrameStats::Note(const engine::FrameStageTimes& times) {
  // With a warm-up of 60, the first 60 calls see 0 to 59 and return; the 61st is the first one
  // kept.
  if (seen_++ < warmupFrames_) return;
  totalMs_.push_back(times.total * 1e3);
  stageSums_.total += times.total;
  for (std::size_t i = 0; i < engine::kFrameStageCount; ++i) stageSums_.stages[i] += times.stages[i];
}

void FrameStats::RestartWarmup() {
  seen_ = 0;
  totalMs_.clear();
  stageSums_ = {};
}

std::string FrameStats::Report(double peakRssMb) const {
  const FrameSummary summary = Summarise(totalMs_);
  std::string out = fmt::format("frame_ms frames={} mean={:.3f} median={:.3f} p99={:.3f}\n", summary.frames,
                                summary.mean, summary.median, summary.p99);
  // At least 1, so that a report without kept frames prints zeros instead of dividing by zero.
  const double frames = static_cast<double>(std::max<long long>(summary.frames, 1));
  for (std::size_t i = 0; i < engine::kFrameStageCount; ++i) {
    const double seconds = stageSums_.stages[i];
    const double share = stageSums_.total > 0.0 ? 100.0 * seconds / stageSums_.total : 0.0;
    out += fmt::format("stage {} mean={:.3f} share={:.1f}%\n",
                       engine::FrameStageName(static_cast<engine::FrameStage>(i)), seconds * 1e3 / frames, share);
  }
  out += fmt::format("peak_rss_mb={:.1f}\n", peakRssMb);
  return out;
}

double PeakRssMb() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace app
