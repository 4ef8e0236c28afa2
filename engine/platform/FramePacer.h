#pragma once
// FramePacer: spaces frame starts 1 / target rate apart. It does no waiting and reads no clock
// itself: the loop passes the time and does the sleeping, so the arithmetic is testable.
//
// Starts keep to a fixed grid, so small oversleeps do not add up; a frame that ran late moves
// the grid instead of being made up for, so the frames after a stall do not rush.

#include <functional>

namespace engine {

/// How long a wait spins at most: the OS wakes a sleeping thread late by up to about a tenth of
/// a millisecond, so the last stretch is spun, and only that (spinning burns a phone's battery).
inline constexpr double kMaxSpinSeconds = 0.0002;

/// Waits `seconds`: sleeps while more than kMaxSpinSeconds remain, then spins the rest. The clock
/// (`now`, in seconds) and the sleep are passed in. Returns the seconds spent spinning.
double WaitPrecisely(double seconds, const std::function<double()>& now, const std::function<void(double)>& sleep,
                     const std::function<void()>& spin = {});

class FramePacer {
 public:
  /// Marks the start of a frame at `now` (seconds, any monotonic origin) and returns the real
  /// time since the previous start (0 for the first frame).
  double BeginFrame(double now);
  /// Seconds to wait, from `now`, before the next frame should start; 0 when targetFps <= 0
  /// (as fast as possible) or the frame already took longer than its share.
  double WaitBeforeNextFrame(double now, int targetFps);

 private:
  double lastStart_ = 0.0;
  double scheduled_ = 0.0;  ///< planned start of the frame that began at lastStart_
  bool started_ = false;
  bool scheduledValid_ = false;
};

}  // namespace engine
