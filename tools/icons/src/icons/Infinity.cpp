#include <cmath>
#include <vector>

#include "tools/icons/src/Icons.h"
#include "tools/icons/src/Style.h"

namespace icons {

// A dotted figure-eight (a lemniscate of Bernoulli) across the sprite: the path the drag hint's
// hand traces. Its tips sit kReach from the centre, so the sprite shown at size S reaches
// S × kReach / 256 to either side.
void DrawInfinity(Canvas& canvas) {
  using namespace style;
  constexpr float kReach = 112;
  constexpr int kDots = 26;
  constexpr float kDotRadius = 6.0f;
  // Dense samples of the curve, then dots at equal distances along it.
  std::vector<Vec2> curve;
  constexpr int kSamples = 2000;
  for (int i = 0; i <= kSamples; ++i) {
    const float t = 6.2831853f * static_cast<float>(i) / kSamples;
    const float s = std::sin(t);
    const float d = 1 + s * s;
    curve.push_back(kCentre + Vec2{kReach * std::cos(t) / d, kReach * s * std::cos(t) / d});
  }
  std::vector<float> along{0};
  for (std::size_t i = 1; i < curve.size(); ++i) along.push_back(along.back() + Length(curve[i] - curve[i - 1]));
  const float spacing = along.back() / kDots;
  std::size_t j = 0;
  for (int k = 0; k < kDots; ++k) {
    while (j + 1 < along.size() && along[j + 1] < spacing * static_cast<float>(k)) ++j;
    canvas.Fill(Circle(curve[j], kDotRadius), kWhite);
  }
}

}  // namespace icons
