#pragma once
// SnakePoint: one recorded position of a unit's path.

#include <glm/vec3.hpp>

struct SnakePoint {
  glm::vec3 position{0.0f};    ///< world space
  float deltaDistance = 0.0f;  ///< straight distance from the previous position; 0 for the first
};
