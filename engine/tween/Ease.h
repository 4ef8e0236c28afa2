#pragma once
// Easing: maps the share of a tween's time that has passed (0…1) to the share of the way its
// value has gone. The named curves are the classic families, each as In (slow start), Out (slow
// end) and InOut (both). Back and Elastic overshoot; every curve gives 0 at 0 and 1 at 1.
//
// Content names an easing by its enumerator, letter for letter ("OutQuad", "InOutCubic"), so an
// Ease configuration field reads from a name. Any other curve plugs in as an EaseFunction.

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// The easing of every tween that is not given one.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// A custom easing: time share in, value share out.
using EaseFunction = std::function<float(float)>;

/// The eased share for time share t; t outside [0, 1] is clamped.
float EaseValue(Ease ease, float t);

/// The content name of an easing ("OutQuad").
std::string_view EaseName(Ease ease);
/// The easing with that content name; none for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);

/// The content names of every easing, for configuration fields.
template <>
struct EnumNames<Ease> {
  static std::vector<EnumName> Get();
};

}  // namespace engine
