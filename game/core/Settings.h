#pragma once
// Settings: how a TaskTemplate interpolation runs: delay, ping-pong, repeat and its easing curve.

#include <optional>

#include "engine/core/Curve.h"

class Settings {
 public:
  Settings() = default;
  /// A null curve means the linear one.
  Settings(bool invokeOnceBeforeDelay, float delay, bool pingPong, bool repeat, float interval,
           std::optional<engine::Curve> curve)
      : invokeOnceBeforeDelay(invokeOnceBeforeDelay),
        delay(delay),
        pingPong(pingPong),
        repeat(repeat),
        interval(interval),
        curve(curve ? std::move(*curve) : engine::Curve::Linear()) {}

  bool invokeOnceBeforeDelay = false;  ///< with a delay, step once with curve(0) before waiting
  float delay = 0.0f;                  ///< seconds before the first step
  bool pingPong = false;               ///< run the curve forward, then backward
  bool repeat = false;                 ///< run the cycle again after the interval
  float interval = 0.0f;               ///< seconds waited after each cycle
  engine::Curve curve = engine::Curve::Linear();
};
