/*
 * Runs the registration of the UI, render, physics and particle modules from one call, in a fixed
 * order with render components ahead of render content.
 */
#include "engine/registry/EngineComponents.h"

#include "engine/particles/ParticleComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderContent.h"
#include "engine/ui/UiComponents.h"

namespace engine {

void RegisterEngineComponents() {
  RegisterUiComponents();
  RegisterRenderComponents();
  RegisterRenderContent();
  RegisterPhysicsComponents();
  RegisterParticleComponents();
}

}  // namespace engine
