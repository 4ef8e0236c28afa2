/*
 * Measures how large bounds look to a camera and turns that share into a detail level index.
 */
#include "engine/render/LevelOfDetail.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

float ScreenShare(const Camera& camera, const Bounds& bounds) {
  const float size = 2.0f * glm::length(bounds.extents);
  if (camera.orthographic) return size / (2.0f * std::max(camera.orthographicSize, 1e-5f));
  // Depth along the view direction, not straight-line distance; negative behind the camera.
  const float distance = glm::dot(bounds.center - camera.transform().position(), camera.transform().forward());
  const float halfHeight = std::tan(glm::radians(std::clamp(camera.fieldOfView, 1e-3f, 179.0f)) * 0.5f);
  if (distance <= size * 0.5f) return 1e9f;  // around or behind the camera: as big as it gets
  return size / (2.0f * distance * halfHeight);
}

int SelectDetailLevel(float screenShare, const std::vector<float>& screenSizes) {
  int level = 0;
  // With sizes 0.5 and 0.2, a share of 0.3 gives level 1 and 0.1 gives 2; an empty list gives 0.
  for (const float size : screenSizes) {
    if (screenShare >= size) break;
    ++level;
  }
  return level;
}

}  // namespace engine
