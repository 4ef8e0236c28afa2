/*
 * Advances the frame clock and exposes the current world's clock and frame rate through static
 * accessors. Nothing is cached here, so each accessor reads whichever world is current at the time
 * of the call.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void Clock::Advance(double realDelta) {
  // A negative duration counts as zero, so the unscaled clocks never run backwards.
  realDelta = std::max(0.0, realDelta);
  // The cap comes before the scale: a 2 s stall at timeScale 0.5 adds about 0.167 s of game time,
  // while the unscaled clocks take the full 2 s.
  const double scaled = std::min(realDelta, static_cast<double>(maximumDeltaTime)) * timeScale;
  unscaledDeltaTime = static_cast<float>(realDelta);
  deltaTime = static_cast<float>(scaled);
  // Exponential smoothing; the first frame seeds it.
  smoothDeltaTime = frameCount == 0 ? deltaTime : smoothDeltaTime + (deltaTime - smoothDeltaTime) * 0.2f;
  time += scaled;
  unscaledTime += realDelta;
  realtimeSinceStartup += realDelta;
  // Counted last, because the smoothing above recognises the first frame by a count of zero.
  ++frameCount;
}

float Time::deltaTime() { return World::current().clock().deltaTime; }
float Time::unscaledDeltaTime() { return World::current().clock().unscaledDeltaTime; }
float Time::smoothDeltaTime() { return World::current().clock().smoothDeltaTime; }
float Time::timeScale() { return World::current().clock().timeScale; }
double Time::time() { return World::current().clock().time; }
double Time::unscaledTime() { return World::current().clock().unscaledTime; }
double Time::realtimeSinceStartup() { return World::current().clock().realtimeSinceStartup; }
long long Time::frameCount() { return World::current().clock().frameCount; }

void Time::SetTimeScale(float scale) {
  // Written as a negation so that NaN, which fails every comparison, is refused too.
  if (!(scale >= 0.0f)) {
    Log::Error("Time scale must be zero or positive; keeping the current one");
    return;
  }
  World::current().clock().timeScale = scale;
}

int Application::targetFrameRate() { return World::current().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { World::current().targetFrameRate = fps; }
const std::string& Application::version() {
  static const std::string kVersion = STRAND_VERSION;
  return kVersion;
}

}  // namespace engine
