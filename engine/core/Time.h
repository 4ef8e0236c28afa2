#pragma once
// Time: the frame clock of the current world. Scaled values follow timeScale; unscaled and
// real-time values do not. The application feeds each frame's real duration; headless runs feed
// a fixed 1/60 s, so nothing here reads the wall clock.

#include <string>

namespace engine {

struct Clock {
  float deltaTime = 0.0f;          ///< scaled, seconds
  float unscaledDeltaTime = 0.0f;  ///< seconds
  float smoothDeltaTime = 0.0f;    ///< scaled delta, smoothed over recent frames
  float timeScale = 1.0f;
  double time = 0.0;  ///< scaled game time since start
  double unscaledTime = 0.0;
  double realtimeSinceStartup = 0.0;
  long long frameCount = 0;
  float maximumDeltaTime = 1.0f / 3.0f;  ///< a long stall counts as this much game time at most

  /// Starts a new frame that took realDelta seconds.
  void Advance(double realDelta);
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float smoothDeltaTime();
  static float timeScale();
  /// Negative values are refused with an error.
  static void SetTimeScale(float scale);
  static double time();
  static double unscaledTime();
  static double realtimeSinceStartup();
  static long long frameCount();
};

/// The application's frame pacing.
class Application {
 public:
  /// Frames per second the loop aims at; -1 for as fast as possible.
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  /// The build's version, e.g. "0.1.0".
  static const std::string& version();
};

}  // namespace engine
