#pragma once
// Sequence: tweens laid out on one timeline that plays, loops and is killed as a whole.
//
//   Append  puts a tween after everything so far
//   Join    starts a tween together with the item added last (at 0 when there is none)
//   Insert  starts a tween at a given time
// A tween is configured (delay, loops, easing, from) before it is added, and must not have
// started; a sequence takes no new items once it has started. The tweens of a sequence run on
// the sequence's time and loops, not their own clocks; each still takes its start value when
// its turn comes, so a tween that follows another on the same value starts where that one ended.
// Restart loops put every tween back at its start, yoyo loops play the timeline backwards,
// incremental loops start each tween where its last loop ended.

#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Sequence final : public TweenHandle<Sequence> {
 public:
  Sequence() = default;

  Sequence& Append(Tween tween);
  Sequence& Join(Tween tween);
  Sequence& Insert(float time, Tween tween);
  /// Leaves a gap of that many seconds after everything so far.
  Sequence& AppendInterval(float seconds);

 private:
  using TweenHandle::TweenHandle;
  friend class TweenSystem;
};

}  // namespace engine
