#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "tools/icons/src/Icons.h"
#include "tools/icons/src/Style.h"

namespace icons {
namespace {

// The rope ring: strands wound as helices around a circular core. Seen from the front, a strand
// swings in and out of the core circle; where two strands cross, the one nearer the viewer wins.
constexpr int kStrandCount = 4;
constexpr int kTwists = 6;             // full turns of each strand around the core
constexpr float kRingRadius = 0.68f;   // of the half-size: the core circle
constexpr float kSwing = 0.105f;       // of the half-size: how far a strand leaves the core
constexpr float kStrandWidth = 0.13f;  // of the half-size
constexpr float kOutline = 0.022f;     // of the half-size
constexpr int kSamples = 2048;         // points per strand along the ring
constexpr std::array<Colour, kStrandCount> kColours = {Hex(0xFF5A5F), Hex(0xFFC53D), Hex(0x3DD6A3), Hex(0x4DA3FF)};

struct StrandPoint {
  Vec2 position;
  float depth;  // -1 far side of the core, +1 near side
};

struct Hit {
  float distance;  // to the strand's centre line
  float depth;
};

class RopeRing {
 public:
  RopeRing(Vec2 centre, float half) : centre_(centre), half_(half) {
    for (int s = 0; s < kStrandCount; ++s) {
      const float phase = 2 * std::numbers::pi_v<float> * static_cast<float>(s) / kStrandCount;
      for (int i = 0; i < kSamples; ++i) {
        const float t = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSamples;
        const float twist = kTwists * t + phase;
        const float radius = (kRingRadius + kSwing * std::sin(twist)) * half;
        strands_[s].push_back({centre + Vec2{std::cos(t), std::sin(t)} * radius, std::cos(twist)});
      }
    }
  }

  // Composites the strands found at p, far ones first.
  Colour At(Vec2 p) const {
    const Vec2 d = p - centre_;
    const float reach = (kSwing + kStrandWidth) * half_;
    if (std::abs(Length(d) - kRingRadius * half_) > reach + 2) return {};
    const float angle = std::atan2(d.y, d.x);
    std::array<std::pair<Hit, int>, kStrandCount> hits;
    for (int s = 0; s < kStrandCount; ++s) hits[s] = {Nearest(s, angle, p), s};
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first.depth < b.first.depth; });
    float premult[4] = {0, 0, 0, 0};
    for (const auto& [hit, strand] : hits) {
      const Colour c = Shade(hit, strand);
      premult[0] = c.r * c.a + premult[0] * (1 - c.a);
      premult[1] = c.g * c.a + premult[1] * (1 - c.a);
      premult[2] = c.b * c.a + premult[2] * (1 - c.a);
      premult[3] = c.a + premult[3] * (1 - c.a);
    }
    if (premult[3] <= 0) return {};
    return {premult[0] / premult[3], premult[1] / premult[3], premult[2] / premult[3], premult[3]};
  }

 private:
  // The nearest point of strand s, searched only in the part of the ring around angle.
  Hit Nearest(int s, float angle, Vec2 p) const {
    const std::vector<StrandPoint>& pts = strands_[s];
    const int centreIndex = static_cast<int>(std::lround(angle / (2 * std::numbers::pi_v<float>)*kSamples));
    // Only a strand within its own width of p matters, and such a strand passes p within about a
    // tenth of a radian; in that part of the ring it comes near p only once, so a coarse pass over
    // the points finds where to look closely.
    const int window = kSamples / 32;
    constexpr int kStride = 4;
    auto at = [&](int i) -> const StrandPoint& {
      return pts[static_cast<std::size_t>(((centreIndex + i) % kSamples + kSamples) % kSamples)];
    };
    int nearest = 0;
    float nearestSquared = 1e30f;
    for (int k = -window; k <= window; k += kStride) {
      const Vec2 off = p - at(k).position;
      if (Dot(off, off) < nearestSquared) {
        nearestSquared = Dot(off, off);
        nearest = k;
      }
    }
    float bestSquared = 1e30f;
    float bestDepth = 0;
    for (int k = nearest - kStride; k < nearest + kStride; ++k) {
      const StrandPoint& a = at(k);
      const StrandPoint& b = at(k + 1);
      const Vec2 ab = b.position - a.position;
      const float h = std::clamp(Dot(p - a.position, ab) / Dot(ab, ab), 0.0f, 1.0f);
      const Vec2 off = p - a.position - ab * h;
      const float squared = Dot(off, off);
      if (squared < bestSquared) {
        bestSquared = squared;
        bestDepth = a.depth + (b.depth - a.depth) * h;
      }
    }
    return {std::sqrt(bestSquared), bestDepth};
  }

  // Colour of one strand at a pixel: outlined, rounder in the middle, darker on the far side.
  Colour Shade(const Hit& hit, int strand) const {
    const float width = kStrandWidth * half_;
    const float edge = hit.distance - width * 0.5f;
    const float coverage = std::clamp(0.5f - edge, 0.0f, 1.0f);
    if (coverage <= 0) return {};
    const float across = std::clamp(hit.distance / (width * 0.5f), 0.0f, 1.0f);
    const float light = (0.78f + 0.22f * (hit.depth * 0.5f + 0.5f)) * (1.08f - 0.18f * across * across);
    Colour fill = kColours[static_cast<std::size_t>(strand)];
    fill = {std::min(1.0f, fill.r * light), std::min(1.0f, fill.g * light), std::min(1.0f, fill.b * light), 1};
    const float inner = std::clamp(0.5f - (edge + kOutline * half_), 0.0f, 1.0f);
    return Faded(Mix(style::kInk, fill, inner), coverage);
  }

  Vec2 centre_;
  float half_;
  std::array<std::vector<StrandPoint>, kStrandCount> strands_;
};

}  // namespace

void DrawLogo(Canvas& canvas) {
  const float half = static_cast<float>(canvas.width()) / 2;
  const RopeRing ring({half, half}, half);
  canvas.Wash([&](Vec2 p) { return ring.At(p); });
}

}  // namespace icons
