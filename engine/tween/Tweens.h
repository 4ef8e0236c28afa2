#pragma once
// The ready-made tweens. Each starts at once (it first moves on the next frame), with the
// default easing (OutQuad), in scaled time, and returns a handle for further settings:
//
//   tween::LocalMove(transform, {0, 2, 0}, 0.5f).SetEase(Ease::InOutCubic).SetLoops(kLoopForever, LoopType::Yoyo);
//   tween::Fade(canvasGroup, 1.0f, 0.5f).From(0.0f).OnComplete([this] { Shown(); });
//
// Every tween here has a target (the transform or component it writes): it ends quietly when
// the target is destroyed, and tween::Kill(target) stops it. All need a TweenSystem in the
// current world; without one they log an error and return an inactive handle.

#include <concepts>
#include <span>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/TweenTargets.h"

namespace engine {

class Transform;

namespace tween {

// [SECTION] Transforms

/// World position.
Tween Move(Transform& transform, const glm::vec3& position, float duration);
/// Local position.
Tween LocalMove(Transform& transform, const glm::vec3& position, float duration);
/// Local rotation to Euler angles (degrees). Beyond360 interpolates the angles as numbers, so
/// turns of more than half a circle, or several circles, play in full. (Changing one Euler angle
/// turns about that local axis only while the angles applied before it are zero; LocalRotateBy
/// always turns about the object's own axes.)
Tween LocalRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration,
                  RotateMode mode = RotateMode::Shortest);
/// Turns the local rotation by Euler angles on top of whatever else turns it: only the change of
/// each frame is added, so several rotate-bys and other rotation writes combine.
Tween LocalRotateBy(Transform& transform, const glm::vec3& eulerDegrees, float duration);
/// Local scale, uniform or per axis.
Tween Scale(Transform& transform, float scale, float duration);
Tween Scale(Transform& transform, const glm::vec3& scale, float duration);
/// Shakes the local scale around its value at the start and returns to it exactly; see Shake.h.
Tween ShakeScale(Transform& transform, float duration, float strength, int vibrato = 10, float randomness = 90.0f,
                 bool fadeOut = true);

// [SECTION] Any value

template <class V>
concept TweenValue =
    std::same_as<V, float> || std::same_as<V, glm::vec2> || std::same_as<V, glm::vec3> || std::same_as<V, glm::vec4>;

/// Tweens any value through a getter and a setter. A target (may be null) bounds the tween's
/// life and is what Kill finds it by; the callables must stay valid while it runs.
template <TweenValue V, class Get, class Set>
Tween To(const Object* target, Get get, Set set, V end, float duration);

// [SECTION] UI components (see TweenTargets.h)

/// The whole colour, alpha included.
template <ColorTweenTarget T>
Tween Color(T& target, const glm::vec4& color, float duration);
/// The alpha of a colour, leaving red, green and blue to whatever else sets them.
template <ColorTweenTarget T>
requires(!AlphaTweenTarget<T>) Tween Fade(T& target, float alpha, float duration);
/// The alpha of a group.
template <AlphaTweenTarget T>
Tween Fade(T& target, float alpha, float duration);
/// The fill amount of an image.
template <FillTweenTarget T>
Tween Fill(T& target, float amount, float duration);
/// The anchored position of a UI element.
template <AnchoredPositionTweenTarget T>
Tween AnchorPos(T& target, const glm::vec2& position, float duration);
/// One axis of the anchored position; the other is left alone.
template <AnchoredPositionTweenTarget T>
Tween AnchorPosX(T& target, float x, float duration);
template <AnchoredPositionTweenTarget T>
Tween AnchorPosY(T& target, float y, float duration);

// [SECTION] Sequences and killing

/// A new, empty sequence; it starts on the next frame.
Sequence NewSequence();
/// Kills every tween whose target is `target`, with or without completing them; returns how many.
int Kill(const Object& target, bool complete = false);
/// The same for several targets at once, in one pass over the running tweens.
int Kill(std::span<const Object* const> targets, bool complete = false);

// ---------------------------------------------------------------------------------------------
// Implementation of the templates.

namespace detail {

/// A tween of `target` read and written by two plain functions.
Tween Make(const Object& target, TweenBinding::ReadFn read, TweenBinding::WriteFn write, const glm::vec4& value,
           float duration, TweenMotion motion = TweenMotion::Lerp);

template <TweenValue V>
glm::vec4 Pack(const V& v) {
  if constexpr (std::same_as<V, float>) {
    return glm::vec4(v, 0.0f, 0.0f, 0.0f);
  } else if constexpr (std::same_as<V, glm::vec2>) {
    return glm::vec4(v, 0.0f, 0.0f);
  } else if constexpr (std::same_as<V, glm::vec3>) {
    return glm::vec4(v, 0.0f);
  } else {
    return v;
  }
}

template <TweenValue V>
V Unpack(const glm::vec4& v) {
  if constexpr (std::same_as<V, float>) {
    return v.x;
  } else {
    return V(v);
  }
}

}  // namespace detail

template <TweenValue V, class Get, class Set>
Tween To(const Object* target, Get get, Set set, V end, float duration) {
  TweenSystem* system = TweenSystem::Current();
  if (!system) return {};
  TweenBinding binding;
  binding.target = target;
  binding.customRead = [get = std::move(get)]() { return detail::Pack<V>(get()); };
  binding.customWrite = [set = std::move(set)](const glm::vec4& v) { set(detail::Unpack<V>(v)); };
  return system->CreateInternal(std::move(binding), TweenMotion::Lerp, detail::Pack(end), duration);
}

template <ColorTweenTarget T>
Tween Color(T& target, const glm::vec4& color, float duration) {
  return detail::Make(
      target, [](Object& o) { return glm::vec4(static_cast<T&>(o).color()); },
      [](Object& o, const glm::vec4& v) { static_cast<T&>(o).SetColor(v); }, color, duration);
}

template <ColorTweenTarget T>
requires(!AlphaTweenTarget<T>) Tween Fade(T& target, float alpha, float duration) {
  return detail::Make(
      target, [](Object& o) { return glm::vec4(glm::vec4(static_cast<T&>(o).color()).a, 0.0f, 0.0f, 0.0f); },
      [](Object& o, const glm::vec4& v) {
        T& t = static_cast<T&>(o);
        glm::vec4 c = t.color();
        c.a = v.x;
        t.SetColor(c);
      },
      detail::Pack(alpha), duration);
}

template <AlphaTweenTarget T>
Tween Fade(T& target, float alpha, float duration) {
  return detail::Make(
      target, [](Object& o) { return detail::Pack<float>(static_cast<T&>(o).alpha()); },
      [](Object& o, const glm::vec4& v) { static_cast<T&>(o).SetAlpha(v.x); }, detail::Pack(alpha), duration);
}

template <FillTweenTarget T>
Tween Fill(T& target, float amount, float duration) {
  return detail::Make(
      target, [](Object& o) { return detail::Pack<float>(static_cast<T&>(o).fillAmount()); },
      [](Object& o, const glm::vec4& v) { static_cast<T&>(o).SetFillAmount(v.x); }, detail::Pack(amount), duration);
}

template <AnchoredPositionTweenTarget T>
Tween AnchorPos(T& target, const glm::vec2& position, float duration) {
  return detail::Make(
      target, [](Object& o) { return detail::Pack<glm::vec2>(static_cast<T&>(o).anchoredPosition()); },
      [](Object& o, const glm::vec4& v) { static_cast<T&>(o).SetAnchoredPosition(glm::vec2(v)); },
      detail::Pack(position), duration);
}

template <AnchoredPositionTweenTarget T>
Tween AnchorPosX(T& target, float x, float duration) {
  return detail::Make(
      target, [](Object& o) { return detail::Pack<float>(glm::vec2(static_cast<T&>(o).anchoredPosition()).x); },
      [](Object& o, const glm::vec4& v) {
        T& t = static_cast<T&>(o);
        t.SetAnchoredPosition(glm::vec2(v.x, glm::vec2(t.anchoredPosition()).y));
      },
      detail::Pack(x), duration);
}

template <AnchoredPositionTweenTarget T>
Tween AnchorPosY(T& target, float y, float duration) {
  return detail::Make(
      target, [](Object& o) { return detail::Pack<float>(glm::vec2(static_cast<T&>(o).anchoredPosition()).y); },
      [](Object& o, const glm::vec4& v) {
        T& t = static_cast<T&>(o);
        t.SetAnchoredPosition(glm::vec2(glm::vec2(t.anchoredPosition()).x, v.x));
      },
      detail::Pack(y), duration);
}

}  // namespace tween
}  // namespace engine
