/*
 * Turns a share of time into an eased share of value. EaseValue clamps the time, handles Linear
 * and the in-out forms of Back and Elastic by themselves, and builds every other curve from its
 * family's "in" curve by mirroring and halving. The name functions share one table indexed by
 * enumerator value, so the enum's order carries both the curve arithmetic and the names.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;             // overshoot of about 10 %
constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot on each half

// Each family is written once as its "in" curve; out and in-out are derived from it.
float In(Ease family, float t) {
  switch (family) {
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::InQuad: return t * t;
    case Ease::InCubic: return t * t * t;
    case Ease::InQuart: return t * t * t * t;
    case Ease::InQuint: return t * t * t * t * t;
    // The formula alone gives 2^-10, about 0.001, at t = 0, so the start is set to exactly 0.
    case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::InCirc: return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
    case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::InElastic:
      // The wave misses 0 slightly at t = 0, so both ends are returned exactly.
      if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * kPi / 3.0f));
    default: return t;
  }
}

// Four parabolas of equal steepness that meet at 1, where the value bounces. The first reaches 1
// at t = 1/2.75, since 7.5625 / 2.75² = 1; the later ones dip to 0.75, 0.9375 and 0.984375 at
// their middles.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

float InFamily(Ease family, float t) { return family == Ease::InBounce ? InBounce(t) : In(family, t); }

// Back and Elastic keep the overshoot of one half in their in-out form, so they get their own.
float InOutBack(float t) {
  const float u = 2.0f * t;
  if (t < 0.5f) return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
  const float v = u - 2.0f;
  return (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f) / 2.0f;
}

float InOutElastic(float t) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  constexpr float c = 2.0f * kPi / 4.5f;
  const float s = std::sin((20.0f * t - 11.125f) * c);
  // Both halves meet at 0.5: at t = 0.5 the sine's angle is -π/2, so s = -1.
  if (t < 0.5f) return -std::pow(2.0f, 20.0f * t - 10.0f) * s / 2.0f;
  return std::pow(2.0f, -20.0f * t + 10.0f) * s / 2.0f + 1.0f;
}

// Must follow the order of the Ease enumerators, because a name's position is cast to and from the
// enumerator.
constexpr std::array<std::string_view, 31> kNames = {
    "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",  "InCubic",
    "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint",
    "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",     "OutBack",
    "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce"};

}  // namespace

float EaseValue(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Has to come before the arithmetic below, where Linear would give index -1.
  if (ease == Ease::Linear) return t;
  if (ease == Ease::InOutBack) return InOutBack(t);
  if (ease == Ease::InOutElastic) return InOutElastic(t);
  // The enumerators come in threes (in, out, in-out) after Linear.
  const int index = static_cast<int>(ease) - 1;
  // Rounds down to the family's "in" member: InOutQuad is 6, so index is 5, the remainder 2 and
  // the family 4, InQuad.
  const auto family = static_cast<Ease>(index - index % 3 + 1);
  switch (index % 3) {
    case 0: return InFamily(family, t);
    case 1: return 1.0f - InFamily(family, 1.0f - t);
    default: return t < 0.5f ? InFamily(family, 2.0f * t) / 2.0f : 1.0f - InFamily(family, 2.0f - 2.0f * t) / 2.0f;
  }
}

std::string_view EaseName(Ease ease) {
  // A negative value wraps to a huge index and so also yields the empty name.
  const auto index = static_cast<std::size_t>(ease);
  return index < kNames.size() ? kNames[index] : std::string_view{};
}

std::vector<EnumName> EnumNames<Ease>::Get() {
  std::vector<EnumName> names;
  names.reserve(kNames.size());
  for (std::size_t i = 0; i < kNames.size(); ++i) names.push_back({kNames[i], static_cast<long long>(i)});
  return names;
}

std::optional<Ease> EaseFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

}  // namespace engine
