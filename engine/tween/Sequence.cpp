/*
 * Places tweens on a sequence's timeline by choosing an insert time and leaving checks and sorting
 * to TweenSystem::Add.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/tween/TweenSystem.h"

namespace engine {

Sequence& Sequence::Append(Tween tween) {
  if (TweenRecord* r = Record()) system_->Add(index_, tween, r->length);
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  if (TweenRecord* r = Record()) system_->Add(index_, tween, r->lastInsert);
  return *this;
}

Sequence& Sequence::Insert(float time, Tween tween) {
  if (Record()) system_->Add(index_, tween, time);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenRecord* r = Record(); r && !r->started) {
    // A following Join starts with the gap, not after it: at length 2, an interval of 1 puts Join
    // at 2 and Append at 3.
    r->lastInsert = r->length;
    r->length += std::max(0.0f, seconds);
  }
  return *this;
}

}  // namespace engine
