#pragma once
// Tween: a handle to one animated value. Made by the functions of Tweens.h; see TweenHandle.h
// for what every handle offers.
//
// A plain tween goes from the value it finds when it starts (after its delay) to the value it
// was given. Relative: to the value found plus the given one. From(): the given value is where it
// starts, written at once, and the current value is where it ends. From(start): starts at
// `start`, written at once, and ends at the given value.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Curve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Tween final : public TweenHandle<Tween> {
 public:
  Tween() = default;

  Tween& SetEase(Ease ease);
  /// Any curve over [0, 1]; an empty function keeps the current easing.
  Tween& SetEase(EaseFunction ease);
  /// An easing curve from content (copied into the tween).
  Tween& SetEase(const Curve& curve);
  /// The given value is an offset from the start value. Call before From.
  Tween& SetRelative(bool relative = true);
  /// Swaps the ends: starts at the given value (written now) and ends at the current one.
  Tween& From();
  /// Starts at `start` (written now) and ends at the given value. Rotations take Euler angles;
  /// a float sets every component (so a uniform scale starts uniform).
  Tween& From(float start);
  Tween& From(const glm::vec2& start);
  Tween& From(const glm::vec3& start);
  Tween& From(const glm::vec4& start);

 private:
  using TweenHandle::TweenHandle;
  Tween& FromValue(const glm::vec4* start);
  friend class TweenSystem;
  friend class Sequence;
};

}  // namespace engine
