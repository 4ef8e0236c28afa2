#pragma once
// TweenSystem: the tween service of a world. Add it once (world.AddSystem<TweenSystem>()); its
// Tweens() stage advances every tween once per frame, after Update and the resumed tasks and
// before LateUpdate. Tweens are pooled: while they run, no frame allocates.
//
// Timing: a tween made during a frame first advances on the next frame, so a 1 s tween made at
// game time T writes its end value in the first frame whose time reaches T + 1 s. Tweens run in
// the order they were made; a later tween on the same value wins. Callbacks may make, kill or
// complete tweens, including their own.

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/TweenRecordStore.h"

namespace engine {

class TweenSystem final : public WorldSystem {
 public:
  /// Belongs to the current world.
  TweenSystem();

  /// The tween system of the current world; logs an error and returns null when it has none.
  static TweenSystem* Current();

  void Tweens() override;

  /// Kills every tween whose target is `target` (inside sequences too); returns how many.
  int KillTweensOf(const Object& target, bool complete = false);
  /// The same for several targets at once, in one pass over the tweens; null targets are skipped.
  int KillTweensOf(std::span<const Object* const> targets, bool complete = false);
  /// Tweens and sequences that are still active (a sequence's own tweens included).
  int activeCount() const;

  // Engine-only: creation, used by the functions of Tweens.h.
  Tween CreateInternal(TweenBinding binding, TweenMotion motion, const glm::vec4& value, float duration);
  Tween CreateShakeInternal(TweenBinding binding, const ShakeSettings& shake, float duration);
  Sequence CreateSequenceInternal();

 private:
  template <class>
  friend class TweenHandle;
  friend class Tween;
  friend class Sequence;

  std::uint32_t Allocate();
  void Release(std::uint32_t index);
  TweenRecord* Find(std::uint32_t index, std::uint32_t generation);
  Object* LiveTarget(std::uint32_t index);

  // Playback. Play writes the state at `time` (seconds after the delay) and reports whether the
  // last loop has ended.
  bool Play(std::uint32_t index, double time);
  bool PlayValue(std::uint32_t index, double time);
  bool PlaySequence(std::uint32_t index, double time);
  void PlayChildren(std::uint32_t index, double position, bool forward);
  void Resolve(TweenRecord& r, Object* target);
  void Prepare(TweenRecord& r);
  void Write(TweenRecord& r, Object* target, int loop, double share);
  glm::vec4 Read(TweenRecord& r, Object* target);
  void WriteValue(TweenRecord& r, Object* target, const glm::vec4& value);

  // Endings. Complete runs the completion callback; Drop ends quietly.
  void Complete(std::uint32_t index);
  void Drop(std::uint32_t index);
  void Kill(std::uint32_t index, bool complete);
  void Invoke(std::uint32_t index, bool completion);

  // Handle operations.
  void ApplyFrom(std::uint32_t index, const glm::vec4* start);
  void Add(std::uint32_t sequence, Tween tween, double time);
  void SetLoops(std::uint32_t index, int loops, LoopType type);

  World* world_;
  TweenRecordStore records_;
  std::vector<std::uint32_t> running_;  // standalone tweens and sequences in creation order
  std::vector<std::uint32_t> free_;
  std::vector<ObjectHandle> killed_;                         // the targets of a many-target kill, sorted
  std::vector<std::vector<std::uint32_t>> spareChildLists_;  // of ended sequences, for new ones
};

}  // namespace engine
