/*
 * Fits an orthographic box around a slice of the camera's view. It finds the slice's corners in
 * the world, encloses them in a sphere, moves the centre into light space, snaps it to texels and
 * builds the projection around it.
 */
#include "engine/render/ShadowProjection.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

ShadowProjection FitDirectionalShadow(const Camera& camera, const glm::quat& lightRotation, float distance,
                                      int resolution, float casterReach) {
  const float nearZ = std::max(camera.nearClipPlane, 1e-4f);
  // The upper bound is kept from falling below the lower one, as std::clamp requires. With near
  // 0.3 and far 1000, distance 40 stays 40 and distance 0 becomes 0.301.
  const float farZ = std::clamp(distance, nearZ + 1e-3f, std::max(camera.farClipPlane, nearZ + 1e-3f));
  const float w = static_cast<float>(camera.pixelWidth());
  const float h = static_cast<float>(camera.pixelHeight());
  glm::vec3 corners[8];
  int i = 0;
  for (const float z : {nearZ, farZ}) {
    for (const glm::vec2 s : {glm::vec2(0, 0), glm::vec2(w, 0), glm::vec2(0, h), glm::vec2(w, h)}) {
      corners[i++] = camera.ScreenToWorldPoint({s, z});
    }
  }
  // The sphere's centre sits on the view axis, so its radius depends on the lens only.
  const glm::vec3 centre = camera.transform().position() + camera.transform().forward() * ((nearZ + farZ) * 0.5f);
  float radius = 0.0f;
  for (const glm::vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
  // Rounding up to sixteenths hides tiny float differences between frames that would change the
  // texel size: 10.01 becomes 10.0625.
  radius = std::ceil(radius * 16.0f) / 16.0f;

  const glm::mat4 mirrorZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
  const glm::mat4 view = mirrorZ * glm::mat4_cast(glm::conjugate(lightRotation));
  glm::vec3 c = glm::vec3(view * glm::vec4(centre, 1.0f));
  const float texel = 2.0f * radius / static_cast<float>(std::max(resolution, 1));
  // Radius 8 at resolution 1024 gives a texel of 0.015625, so x = 0.04 snaps down to 0.03125.
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  // View z is minus the distance along the light; ortho takes distances.
  const float along = -c.z;
  const glm::mat4 projection =
      glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, along - radius - casterReach, along + radius);
  return {projection * view, texel};
}

}  // namespace engine
