#pragma once
// TweenHandle: what Tween and Sequence handles share. A handle names a pooled tween by slot and
// generation; once the tween has completed or been killed every call on it does nothing and
// IsActive() is false, so a "tween or none" field is simply a handle (default: none).
//
// Settings are made right after creation, before the tween first plays (on the next frame's
// tween stage). A handle must not be used after its world is gone.

#include <cstdint>
#include <functional>

#include "engine/tween/TweenOptions.h"

namespace engine {

class TweenSystem;
struct TweenRecord;

template <class Self>
class TweenHandle {
 public:
  TweenHandle() = default;

  /// Waits this many seconds (in the tween's time) before it starts.
  Self& SetDelay(float seconds);
  /// Plays `loops` times in all (kLoopForever: endlessly). A tween inside a sequence cannot loop
  /// forever.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// Runs on real time, unaffected by the time scale (the default is scaled game time).
  Self& SetRealTime(bool realTime = true);
  /// Called after every frame in which the value was written.
  Self& OnUpdate(std::function<void()> callback);
  /// Called once when the last loop has ended, or when killed with completion.
  Self& OnComplete(std::function<void()> callback);

  /// Stops it. With complete, it first jumps to its end (the end of the current loop when it
  /// loops forever) and runs its completion callback. Does nothing on an inactive handle.
  void Kill(bool complete = false);
  /// True until it has completed or been killed, or its target has been destroyed.
  bool IsActive() const;

  friend bool operator==(const TweenHandle& a, const TweenHandle& b) {
    return a.system_ == b.system_ && a.index_ == b.index_ && a.generation_ == b.generation_;
  }

 protected:
  TweenHandle(TweenSystem* system, std::uint32_t index, std::uint32_t generation)
      : system_(system), index_(index), generation_(generation) {}
  /// The live record, or null.
  TweenRecord* Record() const;
  Self& self() { return static_cast<Self&>(*this); }

  TweenSystem* system_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;

  friend class TweenSystem;
};

}  // namespace engine
