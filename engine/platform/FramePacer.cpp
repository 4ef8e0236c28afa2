/*
 * Splits pacing in two: FramePacer computes when the next frame should start, WaitPrecisely lets
 * that time pass. BeginFrame comes first in a frame, as the wait is planned from the start it
 * records.
 */
#include "engine/platform/FramePacer.h"

namespace engine {

double WaitPrecisely(double seconds, const std::function<double()>& now, const std::function<void(double)>& sleep,
                     const std::function<void()>& spin) {
  if (seconds <= 0.0) return 0.0;
  const double until = now() + seconds;
  // Sleeps again after an early wake-up (signals, coarse timers) rather than spinning it away.
  for (double left = seconds; left > kMaxSpinSeconds; left = until - now()) sleep(left - kMaxSpinSeconds);
  const double spinStart = now();
  while (now() < until) {
    if (spin) spin();
  }
  return spinStart < until ? until - spinStart : 0.0;
}

double FramePacer::BeginFrame(double now) {
  const double delta = started_ ? now - lastStart_ : 0.0;
  lastStart_ = now;
  started_ = true;
  return delta > 0.0 ? delta : 0.0;
}

double FramePacer::WaitBeforeNextFrame(double now, int targetFps) {
  if (targetFps <= 0 || !started_) {
    scheduledValid_ = false;
    return 0.0;
  }
  const double period = 1.0 / targetFps;
  // At 50 fps, with a start planned for 1.000 that came at 1.003, the next is planned for 1.020,
  // not 1.023; one that came at 1.025 is over a period late, so the grid restarts and plans 1.045.
  const bool onGrid = scheduledValid_ && lastStart_ - scheduled_ < period;
  scheduled_ = (onGrid ? scheduled_ : lastStart_) + period;
  scheduledValid_ = true;
  if (scheduled_ < now) scheduled_ = now;
  return scheduled_ - now;
}

}  // namespace engine
