#pragma once
// Particles as quads that face the camera, with a soft round dot as their texture.

#include <memory>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/DrawList.h"

namespace engine {

class CanvasParticles;
class ParticleSystem;

/// Appends the live particles of the effect. right and up: the camera's axes in world space;
/// eye and forward place alpha-blended particles from far to near.
void AppendParticles(DrawList& list, const ParticleSystem& system, const glm::vec3& right, const glm::vec3& up,
                     const glm::vec3& eye, const glm::vec3& forward);

/// Appends the live particles a canvas draws, flat in the canvas's plane. toDraw: world space to
/// the space drawn in (identity for a screen-space canvas).
void AppendCanvasParticles(DrawList& list, const CanvasParticles& graphic, const glm::mat4& toDraw);

/// A white dot fading to transparent at its rim.
const std::shared_ptr<Texture>& SoftDotTexture();

}  // namespace engine
