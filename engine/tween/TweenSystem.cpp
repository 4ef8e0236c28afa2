#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

using State = TweenRecord::State;
constexpr std::uint32_t kNone = TweenRecord::kNone;

glm::quat ToQuat(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }
glm::vec4 ToVec4(const glm::quat& q) { return glm::vec4(q.x, q.y, q.z, q.w); }

}  // namespace

// [SECTION] Pool

namespace {
// Tweens a busy level keeps going at once (every bone of a rope bouncing): the lists are made
// this big at once, so a new high of tweens takes no memory mid-run.
constexpr std::uint32_t kExpectedTweens = 1024;
}  // namespace

TweenSystem::TweenSystem() : world_(&World::current()) {
  records_.Reserve(kExpectedTweens);
  running_.reserve(kExpectedTweens);
  free_.reserve(kExpectedTweens);
  killed_.reserve(64);
  spareChildLists_.reserve(64);
}

TweenSystem* TweenSystem::Current() {
  if (!World::hasCurrent()) {
    Log::Error("A tween needs a world, and none is current; the tween is not made");
    return nullptr;
  }
  auto* system = World::current().GetSystem<TweenSystem>();
  if (!system) {
    Log::Error("This world has no TweenSystem (add it with world.AddSystem<TweenSystem>()); the tween is not made");
  }
  return system;
}

std::uint32_t TweenSystem::Allocate() {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = records_.Add();
    // Room for every record to come free, taken now: a tween ending never takes memory.
    if (free_.capacity() < records_.size()) free_.reserve(std::max<std::size_t>(2 * free_.capacity(), records_.size()));
  }
  TweenRecord& r = records_[index];
  // A fresh record, keeping the slot's generation. Its child list went to the spares on release.
  const std::uint32_t generation = r.generation;
  r = TweenRecord{};
  r.generation = generation;
  r.state = State::Live;
  r.createdFrame = world_->clock().frameCount;
  running_.push_back(index);
  return index;
}

void TweenSystem::Release(std::uint32_t index) {
  TweenRecord& r = records_[index];
  for (std::uint32_t child : r.children) Release(child);
  if (r.children.capacity() > 0) {
    // Kept for the next sequence, whichever slot it gets: a label that bounces at every
    // change of a unit's level then takes no memory after its first bounces.
    r.children.clear();
    spareChildLists_.push_back(std::move(r.children));
    r.children = {};
  }
  r.state = State::Free;
  // Let go of whatever the callables hold now rather than when the slot is reused.
  r.customEase = nullptr;
  r.customRead = nullptr;
  r.customWrite = nullptr;
  r.onUpdate = nullptr;
  r.onComplete = nullptr;
  free_.push_back(index);
}

TweenRecord* TweenSystem::Find(std::uint32_t index, std::uint32_t generation) {
  if (index >= records_.size()) return nullptr;
  TweenRecord& r = records_[index];
  if (r.state != State::Live || r.generation != generation) return nullptr;
  if (r.hasTarget && !Object::FromHandle(r.target)) {
    Drop(index);  // the target is gone: the tween has ended, whether or not it had started
    return nullptr;
  }
  return &r;
}

int TweenSystem::activeCount() const {
  int count = 0;
  for (std::uint32_t i = 0; i < records_.size(); ++i) count += records_[i].state == State::Live ? 1 : 0;
  return count;
}

// [SECTION] Creation

Tween TweenSystem::CreateInternal(TweenBinding binding, TweenMotion motion, const glm::vec4& value, float duration) {
  if (!(duration >= 0.0f)) {
    Log::Warning("A tween's duration must be zero or more; it takes 0");
    duration = 0.0f;
  }
  const std::uint32_t index = Allocate();
  TweenRecord& r = records_[index];
  r.motion = motion;
  r.duration = duration;
  r.input = value;
  r.hasTarget = binding.target != nullptr;
  if (r.hasTarget) r.target = binding.target->handle();
  r.read = binding.read;
  r.write = binding.write;
  r.customRead = std::move(binding.customRead);
  r.customWrite = std::move(binding.customWrite);
  return Tween(this, index, r.generation);
}

Tween TweenSystem::CreateShakeInternal(TweenBinding binding, const ShakeSettings& shake, float duration) {
  Tween tween = CreateInternal(std::move(binding), TweenMotion::Shake, glm::vec4(0.0f), duration);
  TweenRecord& r = records_[tween.index_];
  r.shake = shake;
  // Draw only when the shake is random, so a straight shake leaves the game's random stream alone.
  if (shake.randomness > 0.0f) r.shakeSeed = static_cast<std::uint32_t>(Random::Range(0, 0x7fffffff));
  return tween;
}

Sequence TweenSystem::CreateSequenceInternal() {
  const std::uint32_t index = Allocate();
  records_[index].isSequence = true;
  if (!spareChildLists_.empty()) {
    records_[index].children = std::move(spareChildLists_.back());
    spareChildLists_.pop_back();
  }
  return Sequence(this, index, records_[index].generation);
}

// [SECTION] The frame

void TweenSystem::Tweens() {
  const Clock& clock = world_->clock();
  // Tweens made during this pass (by callbacks) are appended and wait for the next frame.
  const std::size_t count = running_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t index = running_[i];
    TweenRecord& r = records_[index];
    if (r.state != State::Live || r.parent != kNone || r.createdFrame == clock.frameCount) continue;
    r.elapsed += r.realTime ? clock.unscaledDeltaTime : clock.deltaTime;
    const double time = r.elapsed - r.delay;
    if (time < 0.0) {
      if (r.hasTarget && !Object::FromHandle(r.target)) Drop(index);  // gone while waiting
      continue;
    }
    if (Play(index, time)) Complete(index);
  }
  // Dead records go back to the pool; the order of the living is kept.
  std::size_t kept = 0;
  for (const std::uint32_t index : running_) {
    TweenRecord& r = records_[index];
    if (r.state == State::Free || r.parent != kNone) continue;  // a sequence owns its tweens
    if (r.state == State::Dead) {
      Release(index);
      continue;
    }
    running_[kept++] = index;
  }
  running_.resize(kept);
}

// [SECTION] Playback

bool TweenSystem::Play(std::uint32_t index, double time) {
  return records_[index].isSequence ? PlaySequence(index, time) : PlayValue(index, time);
}

Object* TweenSystem::LiveTarget(std::uint32_t index) {
  const TweenRecord& r = records_[index];
  return r.hasTarget ? Object::FromHandle(r.target) : nullptr;
}

bool TweenSystem::PlayValue(std::uint32_t index, double time) {
  TweenRecord& r = records_[index];
  Object* target = LiveTarget(index);
  if (r.hasTarget && !target) {
    Drop(index);  // the target is gone: end quietly
    return false;
  }
  if (!r.started) {
    Resolve(r, target);
    Prepare(r);
    r.started = true;
  }
  const double span = r.Span();
  const bool ended = time >= span;
  const double t = std::min(time, span);
  int loop = 0;
  double share = 1.0;
  if (r.duration > 0.0f && !ended) {
    const double whole = std::floor(t / r.duration);
    loop = static_cast<int>(std::min(whole, static_cast<double>(std::numeric_limits<int>::max())));
    share = (t - whole * r.duration) / r.duration;
  } else if (r.loops > 0) {
    loop = r.loops - 1;
  }
  Write(r, target, loop, share);
  r.lastTime = t;
  Invoke(index, false);
  return ended && records_[index].state == State::Live;
}

bool TweenSystem::PlaySequence(std::uint32_t index, double time) {
  TweenRecord& r = records_[index];
  if (!r.started) {
    r.started = true;
    // Settings changed after adding (a delay, loops) still count.
    for (const std::uint32_t c : r.children) {
      const TweenRecord& child = records_[c];
      r.length = std::max(r.length, child.insertTime + child.delay + child.Span());
    }
    if (r.loops < 0 && r.length <= 0.0) {
      Log::Warning("A sequence with no length cannot loop forever; it plays once");
      r.loops = 1;
    }
  }
  const double span = r.Span();
  const bool ended = time >= span;
  const double t = std::min(time, span);
  int loop = 0;
  double position = 0.0;
  if (r.length > 0.0) {
    loop = ended ? r.loops - 1 : static_cast<int>(std::floor(t / r.length));
    position = t - loop * r.length;
  }
  while (r.loop < loop) {
    // Finish the loop that was playing, then set up the next one.
    const bool wasBackwards = r.loopType == LoopType::Yoyo && r.loop % 2 == 1;
    PlayChildren(index, wasBackwards ? 0.0 : r.length, !wasBackwards);
    if (r.state != State::Live) return false;
    if (r.loopType == LoopType::Incremental) {
      for (const std::uint32_t c : r.children) ++records_[c].parentLoops;
    }
    if (r.loopType != LoopType::Yoyo) PlayChildren(index, 0.0, false);  // back to the start, last tween first
    if (r.state != State::Live) return false;
    ++r.loop;
  }
  const bool backwards = r.loopType == LoopType::Yoyo && loop % 2 == 1;
  PlayChildren(index, backwards ? r.length - position : position, !backwards);
  if (r.state != State::Live) return false;
  r.lastTime = t;
  Invoke(index, false);
  return ended && records_[index].state == State::Live;
}

void TweenSystem::PlayChildren(std::uint32_t index, double position, bool forward) {
  const TweenRecord& sequence = records_[index];
  const std::size_t n = sequence.children.size();
  for (std::size_t k = 0; k < n; ++k) {
    // Forward, later tweens write last; backward, earlier ones do: either way the tween whose
    // turn it is has the last word on a value that several tweens share.
    const std::uint32_t c = sequence.children[forward ? k : n - 1 - k];
    TweenRecord& child = records_[c];
    if (child.state != State::Live) continue;
    const double local = position - child.insertTime - child.delay;
    if (!child.started && local < 0.0) continue;
    const double span = child.Span();
    const double t = std::clamp(local, 0.0, span);
    if (t == child.lastTime) continue;
    const bool wasEnded = child.lastTime >= span;
    if (PlayValue(c, t) && !wasEnded) Invoke(c, true);
    if (sequence.state != State::Live) return;
  }
}

glm::vec4 TweenSystem::Read(TweenRecord& r, Object* target) {
  if (r.read) return target ? r.read(*target) : glm::vec4(0.0f);
  return r.customRead ? r.customRead() : glm::vec4(0.0f);
}

void TweenSystem::WriteValue(TweenRecord& r, Object* target, const glm::vec4& value) {
  if (r.write) {
    if (target) r.write(*target, value);
  } else if (r.customWrite) {
    r.customWrite(value);
  }
}

void TweenSystem::Resolve(TweenRecord& r, Object* target) {
  if (r.resolved) return;
  r.start = Read(r, target);
  switch (r.motion) {
    case TweenMotion::Lerp:
    case TweenMotion::EulerTurn: r.end = r.relative ? r.start + r.input : r.input; break;
    case TweenMotion::Turn: {
      const glm::quat given = EulerToQuat(glm::vec3(r.input));
      r.end = ToVec4(r.relative ? ToQuat(r.start) * given : given);
      break;
    }
    case TweenMotion::BlendTurn:
    case TweenMotion::Shake: break;
  }
  r.resolved = true;
}

void TweenSystem::Prepare(TweenRecord& r) {
  switch (r.motion) {
    case TweenMotion::Lerp:
    case TweenMotion::EulerTurn: r.change = r.end - r.start; break;
    case TweenMotion::Turn: {
      // The turn from start to end in the start's own frame, as an axis and an angle.
      glm::quat d = glm::conjugate(ToQuat(r.start)) * ToQuat(r.end);
      if (d.w < 0.0f) d = -d;
      const float w = std::clamp(d.w, -1.0f, 1.0f);
      const float sinHalf = std::sqrt(1.0f - w * w);
      const glm::vec3 axis = sinHalf > 1e-6f ? glm::vec3(d.x, d.y, d.z) / sinHalf : glm::vec3(1.0f, 0.0f, 0.0f);
      r.change = glm::vec4(axis, 2.0f * std::acos(w));
      break;
    }
    case TweenMotion::BlendTurn:
      r.change = r.input;
      r.appliedSteps = 0.0;
      break;
    case TweenMotion::Shake: break;
  }
}

void TweenSystem::Write(TweenRecord& r, Object* target, int loop, double share) {
  const bool backwards = r.loopType == LoopType::Yoyo && loop % 2 == 1;
  const float s = static_cast<float>(backwards ? 1.0 - share : share);
  const double k = r.customEase ? r.customEase(s) : EaseValue(r.ease, s);
  const double whole = r.parentLoops + (r.loopType == LoopType::Incremental ? loop : 0);
  switch (r.motion) {
    case TweenMotion::Lerp: WriteValue(r, target, r.start + glm::vec4(glm::dvec4(r.change) * (whole + k))); break;
    case TweenMotion::EulerTurn: {
      const glm::dvec4 turns = glm::mod(glm::dvec4(r.change) * whole, 360.0);
      WriteValue(r, target, r.start + glm::vec4(turns) + r.change * static_cast<float>(k));
      break;
    }
    case TweenMotion::Turn: {
      const double angle = std::fmod(r.change.w * whole, 2.0 * std::numbers::pi) + r.change.w * k;
      const glm::quat q = ToQuat(r.start) * glm::angleAxis(static_cast<float>(angle), glm::vec3(r.change));
      WriteValue(r, target, ToVec4(q));
      break;
    }
    case TweenMotion::BlendTurn: {
      const double steps = whole + k;
      const glm::vec4 delta = r.change * static_cast<float>(steps - r.appliedSteps);
      r.appliedSteps = steps;
      WriteValue(r, target, delta);
      break;
    }
    case TweenMotion::Shake: {
      const glm::vec3 offset = ShakeOffset(r.shake, r.shakeSeed, r.duration, s * r.duration);
      WriteValue(r, target, r.start + glm::vec4(offset, 0.0f));
      break;
    }
  }
}

// [SECTION] Endings and callbacks

void TweenSystem::Invoke(std::uint32_t index, bool completion) {
  TweenRecord& r = records_[index];
  std::function<void()>& slot = completion ? r.onComplete : r.onUpdate;
  if (!slot) return;
  // Called from a local: the callback may replace itself or kill its own tween. It goes back
  // while the tween lives on (a tween in a looping sequence completes once per loop).
  std::function<void()> callback;
  callback.swap(slot);
  const std::uint32_t generation = r.generation;
  callback();
  if (!slot && r.state == State::Live && r.generation == generation) slot.swap(callback);
}

void TweenSystem::Drop(std::uint32_t index) {
  TweenRecord& r = records_[index];
  if (r.state != State::Live) return;
  r.state = State::Dead;
  ++r.generation;
  for (const std::uint32_t c : r.children) Drop(c);
}

void TweenSystem::Complete(std::uint32_t index) {
  if (records_[index].state != State::Live) return;
  Drop(index);
  Invoke(index, true);
}

void TweenSystem::Kill(std::uint32_t index, bool complete) {
  TweenRecord& r = records_[index];
  if (r.state != State::Live) return;
  if (!complete) {
    Drop(index);
    return;
  }
  if (r.loops < 0) {
    // An endless tween completes at the end of the loop it is in.
    const double one = r.isSequence ? r.length : r.duration;
    r.loops =
        r.isSequence ? r.loop + 1 : (one > 0.0 ? static_cast<int>(std::floor(std::max(0.0, r.lastTime) / one)) : 0) + 1;
  }
  Play(index, std::numeric_limits<double>::infinity());  // clamps to the end of the last loop
  Complete(index);
}

int TweenSystem::KillTweensOf(const Object& target, bool complete) {
  const ObjectHandle handle = target.handle();
  int killed = 0;
  const std::uint32_t count = records_.size();
  for (std::uint32_t i = 0; i < count; ++i) {
    const TweenRecord& r = records_[i];
    if (r.state != State::Live || !r.hasTarget || !(r.target == handle)) continue;
    Kill(i, complete);
    ++killed;
  }
  return killed;
}

int TweenSystem::KillTweensOf(std::span<const Object* const> targets, bool complete) {
  killed_.clear();
  for (const Object* target : targets) {
    if (target) killed_.push_back(target->handle());
  }
  if (killed_.empty()) return 0;
  const auto byIndex = [](const ObjectHandle& a, const ObjectHandle& b) { return a.index < b.index; };
  std::sort(killed_.begin(), killed_.end(), byIndex);
  const std::uint32_t lowest = killed_.front().index;
  const std::uint32_t highest = killed_.back().index;
  int killed = 0;
  const std::uint32_t count = records_.size();
  for (std::uint32_t i = 0; i < count; ++i) {
    const TweenRecord& r = records_[i];
    // Most tweens belong to other objects: the index range turns them away at once.
    if (r.state != State::Live || !r.hasTarget || r.target.index < lowest || r.target.index > highest) continue;
    const auto at = std::lower_bound(killed_.begin(), killed_.end(), r.target, byIndex);
    if (at == killed_.end() || !(*at == r.target)) continue;
    Kill(i, complete);
    ++killed;
  }
  return killed;
}

// [SECTION] Handle operations

void TweenSystem::ApplyFrom(std::uint32_t index, const glm::vec4* start) {
  TweenRecord& r = records_[index];
  if (r.started || r.resolved) {
    Log::Warning("From is set once, before the tween starts; ignored");
    return;
  }
  if (r.motion == TweenMotion::BlendTurn || r.motion == TweenMotion::Shake) {
    Log::Warning("A rotate-by or a shake has no start value to set; From ignored");
    return;
  }
  Object* target = LiveTarget(index);
  if (r.hasTarget && !target) {
    Drop(index);
    return;
  }
  const glm::vec4 current = Read(r, target);
  if (r.motion == TweenMotion::Turn) {
    const glm::quat given = EulerToQuat(glm::vec3(r.input));
    if (start) {
      const glm::quat s = EulerToQuat(glm::vec3(*start));
      r.start = ToVec4(s);
      r.end = ToVec4(r.relative ? s * given : given);
    } else {
      r.start = ToVec4(r.relative ? ToQuat(current) * given : given);
      r.end = current;
    }
  } else if (start) {
    r.start = *start;
    r.end = r.relative ? *start + r.input : r.input;
  } else {
    r.start = r.relative ? current + r.input : r.input;
    r.end = current;
  }
  r.resolved = true;
  WriteValue(r, target, r.start);
}

void TweenSystem::Add(std::uint32_t sequence, Tween tween, double time) {
  TweenRecord& s = records_[sequence];
  TweenRecord* t = tween.system_ == this ? Find(tween.index_, tween.generation_) : nullptr;
  if (!t) {
    Log::Warning("Only an active tween can be added to a sequence; ignored");
    return;
  }
  if (s.started) {
    Log::Warning("A sequence takes no new tweens once it has started; ignored");
    return;
  }
  if (t->isSequence || t->started || t->parent != kNone) {
    Log::Warning("A tween that has started, is a sequence or is in a sequence already cannot be added; ignored");
    return;
  }
  if (t->loops < 0) {
    Log::Warning("A tween in a sequence cannot loop forever; it plays once");
    t->loops = 1;
  }
  t->parent = sequence;
  t->insertTime = std::max(0.0, time);
  const auto at = std::upper_bound(s.children.begin(), s.children.end(), t->insertTime,
                                   [this](double when, std::uint32_t c) { return when < records_[c].insertTime; });
  s.children.insert(at, tween.index_);
  s.lastInsert = t->insertTime;
  s.length = std::max(s.length, t->insertTime + t->delay + t->Span());
}

void TweenSystem::SetLoops(std::uint32_t index, int loops, LoopType type) {
  TweenRecord& r = records_[index];
  if (loops == 0 || loops < kLoopForever) {
    Log::Warning("Loops are 1 or more, or kLoopForever; it plays once");
    loops = 1;
  }
  if (loops == kLoopForever && r.parent != kNone) {
    Log::Warning("A tween in a sequence cannot loop forever; it plays once");
    loops = 1;
  }
  r.loops = loops;
  r.loopType = type;
}

}  // namespace engine
