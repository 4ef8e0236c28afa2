#pragma once
// Seedable random numbers. Every random draw of the engine and the game goes through here, so a
// run with the same seed and the same inputs is the same run.

#include <cstdint>
#include <random>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Random {
 public:
  static void InitState(std::uint32_t seed);
  /// Uniform float in [min, max] (either order).
  static float Range(float min, float max);
  /// Uniform integer in [min, max); returns min when max <= min.
  static int Range(int min, int max);
  /// Uniform float in [0, 1].
  static float value();
  /// A point in (on) the unit sphere, uniformly distributed.
  static glm::vec3 insideUnitSphere();
  static glm::vec3 onUnitSphere();
  static glm::vec2 insideUnitCircle();

 private:
  static std::mt19937& Engine();
};

}  // namespace engine
