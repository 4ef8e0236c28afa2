/*
 * Changes a tween's easing and its start and end through its live record; calls on an ended tween
 * do nothing but return the handle.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
  if (TweenRecord* r = Record()) {
    r->ease = ease;
    // Playback prefers a custom easing whenever one is set, so it must be cleared for the named
    // one to count.
    r->customEase = nullptr;
  }
  return *this;
}

Tween& Tween::SetEase(EaseFunction ease) {
  if (TweenRecord* r = Record(); r && ease) r->customEase = std::move(ease);
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (TweenRecord* r = Record()) {
    // From has already worked out both ends by then, so a changed flag would have no effect.
    if (r->resolved) {
      Log::Warning("SetRelative comes before From and before the tween starts; ignored");
    } else {
      r->relative = relative;
    }
  }
  return *this;
}

// Null asks ApplyFrom to swap the ends instead of taking a start value.
Tween& Tween::From() { return FromValue(nullptr); }
Tween& Tween::From(float start) {
  const glm::vec4 v(start);  // every component: a uniform scale starts uniform
  return FromValue(&v);
}
Tween& Tween::From(const glm::vec2& start) {
  const glm::vec4 v(start, 0.0f, 0.0f);
  return FromValue(&v);
}
Tween& Tween::From(const glm::vec3& start) {
  const glm::vec4 v(start, 0.0f);
  return FromValue(&v);
}
Tween& Tween::From(const glm::vec4& start) { return FromValue(&start); }

Tween& Tween::FromValue(const glm::vec4* start) {
  if (Record()) system_->ApplyFrom(index_, start);
  return *this;
}

}  // namespace engine
