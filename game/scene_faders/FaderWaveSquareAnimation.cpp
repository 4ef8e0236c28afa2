/*
 * Sorts the cells by their distance from a random screen point, nearest first, so the routine that
 * walks the list spreads outwards. A new point is drawn at each call, so covering and uncovering
 * start from different places.
 */
#include "game/scene_faders/FaderWaveSquareAnimation.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/platform/Screen.h"

namespace Vellum::SceneFaders {

void FaderWaveSquareAnimation::OrderParts() {
  const glm::vec2 start(static_cast<float>(engine::Random::Range(0, engine::Screen::width())),
                        static_cast<float>(engine::Random::Range(0, engine::Screen::height())));
  // UI world positions are screen pixels, like the start point.
  const auto distance = [&start](const engine::Ref<engine::Image>& cell) {
    // Destroyed cells count as distance 0 and gather at the front, which keeps the comparison
    // consistent.
    if (!cell) return 0.0f;
    const glm::vec3 p = cell->transform().position();
    return glm::distance(glm::vec2(p.x, p.y), start);
  };
  std::stable_sort(parts.begin(), parts.end(),
                   [&distance](const auto& a, const auto& b) { return distance(a) < distance(b); });
}

}  // namespace Vellum::SceneFaders
