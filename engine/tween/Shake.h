#pragma once
// A shake: a value swings around its rest value, a fixed number of times per second, and comes
// back to rest exactly at the end. Each swing goes the opposite way of the one before; with
// randomness, its direction is turned away from that by up to so many degrees.

#include <cstdint>

#include <glm/vec3.hpp>

namespace engine {

struct ShakeSettings {
  glm::vec3 strength{1.0f};  ///< largest offset on each axis
  int vibrato = 10;          ///< swings per second
  float randomness = 90.0f;  ///< degrees, 0…180; 0 swings straight back and forth on all axes at once
  bool fadeOut = true;       ///< the swings shrink to nothing over the duration
};

/// The offset from the rest value `time` seconds into a shake of `duration` seconds. The same
/// seed gives the same shake; the offset is zero at 0 and at `duration`.
glm::vec3 ShakeOffset(const ShakeSettings& settings, std::uint32_t seed, float duration, float time);

}  // namespace engine
