/*
 * Implements the settings and controls common to tween and sequence handles. Each call looks up
 * its record afresh through Record and skips its work when there is none.
 */
#include "engine/tween/TweenHandle.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

template <class Self>
TweenRecord* TweenHandle<Self>::Record() const {
  // Ending a tween raises its slot's generation, so old handles stop matching even after the slot
  // is reused. The lookup itself ends a tween whose target is destroyed, so even IsActive can
  // change state.
  return system_ ? system_->Find(index_, generation_) : nullptr;
}

template <class Self>
Self& TweenHandle<Self>::SetDelay(float seconds) {
  if (TweenRecord* r = Record()) {
    if (r->started) {
      Log::Warning("A delay is set before the tween starts; ignored");
    } else {
      // Written so that NaN, like a negative delay, becomes 0.
      r->delay = seconds > 0.0f ? seconds : 0.0f;
    }
  }
  return self();
}

template <class Self>
Self& TweenHandle<Self>::SetLoops(int loops, LoopType type) {
  if (Record()) system_->SetLoops(index_, loops, type);
  return self();
}

template <class Self>
Self& TweenHandle<Self>::SetRealTime(bool realTime) {
  if (TweenRecord* r = Record()) r->realTime = realTime;
  return self();
}

template <class Self>
Self& TweenHandle<Self>::OnUpdate(std::function<void()> callback) {
  if (TweenRecord* r = Record()) r->onUpdate = std::move(callback);
  return self();
}

template <class Self>
Self& TweenHandle<Self>::OnComplete(std::function<void()> callback) {
  if (TweenRecord* r = Record()) r->onComplete = std::move(callback);
  return self();
}

template <class Self>
void TweenHandle<Self>::Kill(bool complete) {
  if (Record()) system_->Kill(index_, complete);
}

template <class Self>
bool TweenHandle<Self>::IsActive() const {
  return Record() != nullptr;
}

// The member bodies are visible only here, so each handle type needs its instantiation in this
// place to link.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

}  // namespace engine
