#pragma once
// Frustum: the six planes of a view-projection matrix (OpenGL clip space), for culling boxes.

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Mesh.h"

namespace engine {

class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProjection);
  /// False only when the box lies wholly outside one of the planes (so it may report a box
  /// near a corner as inside; it never drops a visible one).
  bool Intersects(const Bounds& box) const;

 private:
  std::array<glm::vec4, 6> planes_;  ///< (normal, distance), normals pointing inwards
};

}  // namespace engine
