/*
 * Draws everything from one shared generator that starts from a fixed seed, so runs repeat unless
 * InitState reseeds it. Every draw advances that state, so an added or reordered draw changes the
 * later ones.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

std::mt19937& Random::Engine() {
  static std::mt19937 engine(12345u);
  return engine;
}

void Random::InitState(std::uint32_t seed) { Engine().seed(seed); }

float Random::value() {
  // 24 bits give every float in [0, 1] on an even grid, both ends included.
  const std::uint32_t bits = Engine()() >> 8;
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // The distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
  std::uniform_int_distribution<int> dist(min, max - 1);
  return dist(Engine());
}

glm::vec3 Random::onUnitSphere() {
  // Equal slices of height cover equal areas of a sphere, so a uniform z avoids crowding at the
  // poles.
  const float z = Range(-1.0f, 1.0f);
  const float angle = Range(0.0f, 2.0f * std::numbers::pi_v<float>);
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

// Volume grows with the cube of the radius: a draw of 0.125 lands at radius 0.5.
glm::vec3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

glm::vec2 Random::insideUnitCircle() {
  const float angle = Range(0.0f, 2.0f * std::numbers::pi_v<float>);
  // Area grows with the square, so 0.25 gives radius 0.5.
  const float r = std::sqrt(value());
  return {r * std::cos(angle), r * std::sin(angle)};
}

}  // namespace engine
