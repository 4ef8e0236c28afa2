#pragma once
// The projection of a directional light's shadow map: an orthographic box along the light that
// holds the camera's view from its near plane out to a distance, plus room towards the light
// for objects that cast shadows into the view.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

namespace engine {

class Camera;

struct ShadowProjection {
  glm::mat4 viewProjection{1.0f};  ///< world to the light's clip space (OpenGL)
  float texelSize = 0.0f;          ///< world units per shadow-map texel
};

/// The box is as wide as the sphere around the view slice, so it keeps its size while the
/// camera turns, and its centre moves in whole texels, so shadow edges do not crawl while the
/// camera moves. casterReach: how far before the slice (towards the light) casters count.
ShadowProjection FitDirectionalShadow(const Camera& camera, const glm::quat& lightRotation, float distance,
                                      int resolution, float casterReach);

}  // namespace engine
