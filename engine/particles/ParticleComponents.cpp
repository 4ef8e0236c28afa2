/*
 * Registers both particle components under fixed strings; content files refer to the types by
 * these, so renaming one breaks existing content.
 */
#include "engine/particles/ParticleComponents.h"

#include "engine/core/ComponentType.h"
#include "engine/particles/CanvasParticles.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

void RegisterParticleComponents() {
  ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
  ComponentRegistry::Register<CanvasParticles>("CanvasParticles");
}

}  // namespace engine
