#pragma once
// What a component offers to be tweened by the ready-made UI tweens of Tweens.h. Any engine
// object with these members fits; the UI module needs nothing from the tween module for it.
//
//   ColorTweenTarget           color() / SetColor(glm::vec4)       (image, text)
//   AlphaTweenTarget           alpha() / SetAlpha(float)           (canvas group)
//   FillTweenTarget            fillAmount() / SetFillAmount(float) (image)
//   AnchoredPositionTweenTarget anchoredPosition() / SetAnchoredPosition(glm::vec2)

#include <concepts>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Object.h"

namespace engine {

template <class T>
concept ColorTweenTarget = std::derived_from<T, Object> && requires(T& t, const glm::vec4& c) {
  { t.color() } -> std::convertible_to<glm::vec4>;
  t.SetColor(c);
};

template <class T>
concept AlphaTweenTarget = std::derived_from<T, Object> && requires(T& t, float a) {
  { t.alpha() } -> std::convertible_to<float>;
  t.SetAlpha(a);
};

template <class T>
concept FillTweenTarget = std::derived_from<T, Object> && requires(T& t, float f) {
  { t.fillAmount() } -> std::convertible_to<float>;
  t.SetFillAmount(f);
};

template <class T>
concept AnchoredPositionTweenTarget = std::derived_from<T, Object> && requires(T& t, const glm::vec2& p) {
  { t.anchoredPosition() } -> std::convertible_to<glm::vec2>;
  t.SetAnchoredPosition(p);
};

}  // namespace engine
