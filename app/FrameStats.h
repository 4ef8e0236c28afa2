#pragma once
// FrameStats: the frame profile --stats prints at exit. It keeps each frame's stage times after
// a warm-up (loading, first starts and the fader are not what a running frame costs) and sums
// them up as the whole frame's mean, median and 99th percentile, each stage's mean and share,
// and the peak memory of the process.

#include <string>
#include <vector>

#include "engine/core/FrameStages.h"

namespace app {

struct FrameSummary {
  long long frames = 0;
  double mean = 0.0;  ///< milliseconds, as the other two
  double median = 0.0;
  double p99 = 0.0;  ///< nearest rank: no more than 1 % of the frames took longer
};

/// Mean, median and 99th percentile of the milliseconds; zeros for none.
FrameSummary Summarise(std::vector<double> milliseconds);

class FrameStats {
 public:
  /// Frames up to warmupFrames are left out; expectedFrames (or less) reserves room up front.
  FrameStats(long long warmupFrames, long long expectedFrames);

  /// The times of the next frame.
  void Note(const engine::FrameStageTimes& times);
  /// Forgets every frame so far and warms up again: a level has just loaded.
  void RestartWarmup();

  /// The lines printed at exit: "frame_ms frames=N mean=X median=Y p99=Z", one "stage NAME
  /// mean=X share=P%" per stage, then "peak_rss_mb=M".
  std::string Report(double peakRssMb) const;

  long long framesKept() const { return static_cast<long long>(totalMs_.size()); }

 private:
  long long warmupFrames_;
  long long seen_ = 0;
  std::vector<double> totalMs_;
  engine::FrameStageTimes stageSums_;
};

/// The most memory the process has held at once, in megabytes.
double PeakRssMb();

}  // namespace app
