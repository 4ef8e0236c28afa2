/*
 * Shuffles the inherited cell list in place from the back, swapping each slot with a randomly
 * drawn one.
 */
#include "game/scene_faders/FaderRandomSquareAnimation.h"

#include <utility>

#include "engine/core/Random.h"

namespace Vellum::SceneFaders {

void FaderRandomSquareAnimation::OrderParts() {
  for (std::size_t i = parts.size(); i > 1; --i) {
    const auto j = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(i)));
    std::swap(parts[i - 1], parts[j]);
  }
}

}  // namespace Vellum::SceneFaders
