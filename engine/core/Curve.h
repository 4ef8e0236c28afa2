#pragma once
// Curve: an easing curve over normalised time, made of keys joined by cubic Hermite segments.
// Keys carry a value and in/out slopes, so the same type describes a straight line, a smooth
// step or anything an artist writes into content. Outside the first and last key the curve holds
// the end values. A curve without keys is the straight line from (0, 0) to (1, 1).

#include <algorithm>
#include <vector>

#include "engine/core/Field.h"

namespace engine {

struct CurveKey {
  float time = 0.0f;
  float value = 0.0f;
  float inSlope = 0.0f;   ///< slope arriving at the key
  float outSlope = 0.0f;  ///< slope leaving the key

  void Fields(FieldVisitor& f) {
    f("time", time);
    f("value", value);
    f("inSlope", inSlope);
    f("outSlope", outSlope);
  }
};

class Curve {
 public:
  /// The straight line from (0, 0) to (1, 1).
  Curve() = default;
  /// Keys in any order; they are sorted by time.
  explicit Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) { OnContentRead(); }

  /// From (0, 0) to (1, 1) with slope 1 at both ends: Evaluate(t) == t on [0, 1].
  static Curve Linear() { return Curve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}}); }
  /// From (0, 0) to (1, 1), flat at both ends: 3t² − 2t³ on [0, 1].
  static Curve EaseInOut() { return Curve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}); }

  /// The curve's value at time t.
  float Evaluate(float t) const {
    if (keys_.empty()) return std::clamp(t, 0.0f, 1.0f);
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                 [](float time, const CurveKey& key) { return time < key.time; });
    const CurveKey& b = *next;
    const CurveKey& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    const float s = (t - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outSlope + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * span * b.inSlope;
  }

  const std::vector<CurveKey>& keys() const { return keys_; }

  void Fields(FieldVisitor& f) { f("keys", keys_); }
  /// Content may list the keys in any order; evaluation needs them by time.
  void OnContentRead() {
    std::stable_sort(keys_.begin(), keys_.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
  }

 private:
  std::vector<CurveKey> keys_;
};

}  // namespace engine
