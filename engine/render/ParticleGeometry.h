#pragma once
// Particles as quads that face the camera, with a soft round dot as their texture.

#include <memory>

#include <glm/vec3.hpp>

#include "engine/render/DrawList.h"

namespace engine {

class ParticleSystem;

/// Appends the live particles of the effect. right and up: the camera's axes in world space;
/// eye and forward place alpha-blended particles from far to near.
void AppendParticles(DrawList& list, const ParticleSystem& system, const glm::vec3& right, const glm::vec3& up,
                     const glm::vec3& eye, const glm::vec3& forward);

/// A white dot fading to transparent at its rim.
const std::shared_ptr<Texture>& SoftDotTexture();

}  // namespace engine
