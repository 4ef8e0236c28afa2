/*
 * Turns requests to move, rotate, scale or shake a transform into pooled tweens of the current
 * world's TweenSystem. A creator pairs a read and a write function for one property, packs the
 * value into a vec4 and hands both over with the motion to play. The system later calls those
 * functions with the target, so nothing is written to the transform here. Without a current
 * system, creators return an inactive handle and kills return 0.
 */
#include "engine/tween/Tweens.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace engine::tween {
namespace {

// The cast is unchecked: it holds because the bindings that use it have a Transform as their
// target. Don't pair these functions with another kind of object.
Transform& AsTransform(Object& o) { return static_cast<Transform&>(o); }

}  // namespace

// Read and write are plain functions, so the lambdas passed in can't capture; what varies per
// tween must travel in the target or the value.
Tween detail::Make(const Object& target, TweenBinding::ReadFn read, TweenBinding::WriteFn write, const glm::vec4& value,
                   float duration, TweenMotion motion) {
  TweenSystem* system = TweenSystem::Current();
  if (!system) return {};
  TweenBinding binding;
  binding.target = &target;
  binding.read = read;
  binding.write = write;
  return system->CreateInternal(std::move(binding), motion, value, duration);
}

Tween Move(Transform& transform, const glm::vec3& position, float duration) {
  return detail::Make(
      transform, [](Object& o) { return glm::vec4(AsTransform(o).position(), 0.0f); },
      [](Object& o, const glm::vec4& v) { AsTransform(o).SetPosition(glm::vec3(v)); }, glm::vec4(position, 0.0f),
      duration);
}

Tween LocalMove(Transform& transform, const glm::vec3& position, float duration) {
  return detail::Make(
      transform, [](Object& o) { return glm::vec4(AsTransform(o).localPosition(), 0.0f); },
      [](Object& o, const glm::vec4& v) { AsTransform(o).SetLocalPosition(glm::vec3(v)); }, glm::vec4(position, 0.0f),
      duration);
}

Tween LocalRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
  // Angles are read and written as plain numbers here: 0 to 720 about one axis plays two circles,
  // while as a quaternion 720 is the same orientation as 0.
  if (mode == RotateMode::Beyond360) {
    return detail::Make(
        transform, [](Object& o) { return glm::vec4(AsTransform(o).localEulerAngles(), 0.0f); },
        [](Object& o, const glm::vec4& v) { AsTransform(o).SetLocalEulerAngles(glm::vec3(v)); },
        glm::vec4(eulerDegrees, 0.0f), duration, TweenMotion::EulerTurn);
  }
  return detail::Make(
      transform,
      [](Object& o) {
        // Packed as x, y, z, w, but glm's quat constructor takes w first, hence the reordering in
        // the writer. The end value below stays in Euler degrees, unlike what is read, so this
        // pairing needs the Turn motion.
        const glm::quat q = AsTransform(o).localRotation();
        return glm::vec4(q.x, q.y, q.z, q.w);
      },
      [](Object& o, const glm::vec4& v) { AsTransform(o).SetLocalRotation(glm::quat(v.w, v.x, v.y, v.z)); },
      glm::vec4(eulerDegrees, 0.0f), duration, TweenMotion::Turn);
}

Tween LocalRotateBy(Transform& transform, const glm::vec3& eulerDegrees, float duration) {
  // No read function: the writer builds on the rotation it finds, so no start value is kept.
  return detail::Make(
      transform, nullptr,
      [](Object& o, const glm::vec4& delta) {
        // The delta is one frame's share: a 90 degree turn going from 0.5 to 0.75 adds 22.5.
        // Multiplying on the right turns about the object's own axes; swapping the operands would
        // use the parent's.
        Transform& t = AsTransform(o);
        t.SetLocalRotation(t.localRotation() * EulerToQuat(glm::vec3(delta)));
      },
      glm::vec4(eulerDegrees, 0.0f), duration, TweenMotion::BlendTurn);
}

Tween Scale(Transform& transform, float scale, float duration) { return Scale(transform, glm::vec3(scale), duration); }

Tween Scale(Transform& transform, const glm::vec3& scale, float duration) {
  return detail::Make(
      transform, [](Object& o) { return glm::vec4(AsTransform(o).localScale(), 0.0f); },
      [](Object& o, const glm::vec4& v) { AsTransform(o).SetLocalScale(glm::vec3(v)); }, glm::vec4(scale, 0.0f),
      duration);
}

Tween ShakeScale(Transform& transform, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  TweenSystem* system = TweenSystem::Current();
  if (!system) return {};
  // Filled in by hand because a shake takes settings instead of the end value and motion that Make
  // passes on.
  TweenBinding binding;
  binding.target = &transform;
  binding.read = [](Object& o) { return glm::vec4(AsTransform(o).localScale(), 0.0f); };
  binding.write = [](Object& o, const glm::vec4& v) { AsTransform(o).SetLocalScale(glm::vec3(v)); };
  ShakeSettings shake;
  shake.strength = glm::vec3(strength);
  shake.vibrato = vibrato;
  shake.randomness = randomness;
  shake.fadeOut = fadeOut;
  return system->CreateShakeInternal(std::move(binding), shake, duration);
}

Sequence NewSequence() {
  TweenSystem* system = TweenSystem::Current();
  return system ? system->CreateSequenceInternal() : Sequence{};
}

int Kill(const Object& target, bool complete) {
  TweenSystem* system = TweenSystem::Current();
  return system ? system->KillTweensOf(target, complete) : 0;
}

int Kill(std::span<const Object* const> targets, bool complete) {
  TweenSystem* system = TweenSystem::Current();
  return system ? system->KillTweensOf(targets, complete) : 0;
}

}  // namespace engine::tween
