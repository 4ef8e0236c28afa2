#include "game/autoplay/LaneChooser.h"

#include <algorithm>
#include <cmath>

namespace {

// Where the unit is when it reaches z, steering from view.x toward target at its side speed.
float XAt(const LaneView& view, float target, float z) {
  const float seconds = std::max(z - view.z, 0.0f) / std::max(view.forwardSpeed, 0.1f);
  const float reach = view.sideSpeed * seconds;
  return view.x + std::clamp(target - view.x, -reach, reach);
}

}  // namespace

float LaneChooser::Score(const LaneView& view, const std::vector<Sighting>& sightings, float x, float previousTarget) {
  float score = 0.0f;
  for (const Sighting& s : sightings) {
    if (s.zFar < view.z - view.halfWidth) continue;  // passed
    const float ahead = std::max(s.zNear - view.z, 0.0f);
    if (ahead > view.lookAhead) continue;
    const float atNear = XAt(view, x, s.zNear);
    const float atFar = XAt(view, x, s.zFar);
    const float sweepMin = std::min(atNear, atFar);
    const float sweepMax = std::max(atNear, atFar);
    // Near things matter more: there is less time left to act on them.
    const float weight = 1.0f / (1.0f + ahead / 8.0f);
    if (s.value < 0.0f) {
      const bool hit = sweepMax + view.halfWidth > s.xMin && sweepMin - view.halfWidth < s.xMax;
      if (hit) score += s.value * weight;
      continue;
    }
    const float gap =
        std::max({s.xMin - (sweepMax + view.touchHalfWidth), (sweepMin - view.touchHalfWidth) - s.xMax, 0.0f});
    if (gap > 0.0f) {
      score += 0.1f * s.value * weight * std::exp(-gap * gap);  // a pull toward things just out of reach
    } else {
      // A touch through the middle is surer than one at the edge.
      const float centre = (s.xMin + s.xMax) * 0.5f;
      const float reach = (s.xMax - s.xMin) * 0.5f + view.touchHalfWidth;
      const float offCentre = std::min(std::abs(atNear - centre) / std::max(reach, 0.01f), 1.0f);
      score += s.value * weight * (1.0f - 0.3f * offCentre);
    }
  }
  // Calm steering: stay on the chosen line unless something is worth the move.
  return score - 0.05f * std::abs(x - previousTarget) - 0.02f * std::abs(x - view.x);
}

float LaneChooser::Choose(const LaneView& view, const std::vector<Sighting>& sightings, float previousTarget) {
  float best = std::clamp(previousTarget, view.xMin, view.xMax);
  float bestScore = Score(view, sightings, best, previousTarget);
  const int lanes = static_cast<int>(std::floor((view.xMax - view.xMin) / LaneStep + 1e-3f));
  for (int i = 0; i <= lanes; ++i) {
    const float x = view.xMin + LaneStep * static_cast<float>(i);
    const float score = Score(view, sightings, x, previousTarget);
    if (score > bestScore + 1e-4f) {
      best = x;
      bestScore = score;
    }
  }
  return best;
}
