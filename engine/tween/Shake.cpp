/*
 * Computes a shake's offset at any time from the settings and seed alone. The duration is cut into
 * equal swings, and ShakeOffset blends linearly between the points at both ends of the current
 * one.
 */
#include "engine/tween/Shake.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

// A stateless hash turns (seed, swing) into random draws, so any swing can be looked up
// without keeping the ones before it.
std::uint32_t Mix(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
float Unit(std::uint32_t bits) { return static_cast<float>(bits >> 8) / static_cast<float>(1u << 24); }

int SwingCount(const ShakeSettings& s, float duration) {
  // At least two swings, because the first and last points are at rest and a single swing would
  // never move.
  return std::max(2, static_cast<int>(std::lround(static_cast<float>(s.vibrato) * duration)));
}

glm::vec3 SwingPoint(const ShakeSettings& s, std::uint32_t seed, int swing, int count) {
  if (swing <= 0 || swing >= count) return glm::vec3(0.0f);
  const glm::vec3 diagonal = glm::normalize(glm::vec3(1.0f));
  glm::vec3 direction = diagonal;
  const float randomness = std::clamp(s.randomness, 0.0f, 180.0f);
  if (randomness > 0.0f) {
    const std::uint32_t a = Mix(seed ^ Mix(static_cast<std::uint32_t>(swing) * 2u + 1u));
    const std::uint32_t b = Mix(a + 0x9e3779b9U);
    const float turn = glm::radians((Unit(a) * 2.0f - 1.0f) * randomness);
    const float around = Unit(b) * 2.0f * std::numbers::pi_v<float>;
    const glm::vec3 e1 = glm::normalize(glm::vec3(1.0f, -1.0f, 0.0f));
    const glm::vec3 e2 = glm::cross(diagonal, e1);
    // A unit axis at right angles to the diagonal, so the angle between direction and diagonal is
    // exactly the turn drawn.
    const glm::vec3 axis = std::cos(around) * e1 + std::sin(around) * e2;
    direction = glm::angleAxis(turn, axis) * diagonal;
  }
  // Scaled so that the unturned diagonal reaches full strength on every axis.
  const glm::vec3 reach = glm::clamp(direction * std::sqrt(3.0f), glm::vec3(-1.0f), glm::vec3(1.0f));
  // With 5 swings, points 1 to 4 fade to 0.8, 0.6, 0.4 and 0.2.
  const float fade = s.fadeOut ? static_cast<float>(count - swing) / static_cast<float>(count) : 1.0f;
  const float side = swing % 2 == 1 ? 1.0f : -1.0f;
  return s.strength * reach * (fade * side);
}

}  // namespace

glm::vec3 ShakeOffset(const ShakeSettings& settings, std::uint32_t seed, float duration, float time) {
  if (!(duration > 0.0f) || !(time > 0.0f) || time >= duration) return glm::vec3(0.0f);
  const int count = SwingCount(settings, duration);
  const float swingTime = duration / static_cast<float>(count);
  // The cap guards against rounding just before the end. For 10 swings per second over 0.5 s, time
  // 0.25 falls halfway through swing 2; unturned and fading, that blends -0.6 and 0.4 of the
  // strength into -0.1.
  const int swing = std::min(count - 1, static_cast<int>(time / swingTime));
  const float share = (time - static_cast<float>(swing) * swingTime) / swingTime;
  return glm::mix(SwingPoint(settings, seed, swing, count), SwingPoint(settings, seed, swing + 1, count), share);
}

}  // namespace engine
