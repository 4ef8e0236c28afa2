#pragma once
// Ray: a half-line from an origin along a direction (kept at unit length), in world space.

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Ray {
  Ray() = default;
  /// A zero direction is kept as zero; every point of such a ray is its origin.
  Ray(const glm::vec3& origin, const glm::vec3& direction)
      : origin(origin), direction(glm::length(direction) > 0.0f ? glm::normalize(direction) : direction) {}

  /// The point `distance` along the ray.
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }

  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

}  // namespace engine
