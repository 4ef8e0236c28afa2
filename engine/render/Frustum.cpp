#include "engine/render/Frustum.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine {

Frustum::Frustum(const glm::mat4& viewProjection) {
  // A clip-space point is inside when -w <= x, y, z <= w; each inequality is a plane in world space.
  const glm::mat4 m = glm::transpose(viewProjection);
  planes_ = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (glm::vec4& p : planes_) {
    const float length = glm::length(glm::vec3(p));
    if (length > 0.0f) p /= length;
  }
}

bool Frustum::Intersects(const Bounds& box) const {
  for (const glm::vec4& p : planes_) {
    const glm::vec3 n(p);
    const float reach = glm::dot(glm::abs(n), box.extents);
    if (glm::dot(n, box.center) + p.w < -reach) return false;
  }
  return true;
}

}  // namespace engine
