/*
 * Finds the effect to draw by a component lookup on each call, and adds sprite and aspect after
 * the base graphic's fields.
 */
#include "engine/particles/CanvasParticles.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

ParticleSystem* CanvasParticles::particles() const { return GetComponent<ParticleSystem>(); }

void CanvasParticles::Fields(FieldVisitor& f) {
  Graphic::Fields(f);
  f("sprite", sprite);
  f("aspect", aspect);
}

}  // namespace engine
