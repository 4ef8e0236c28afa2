/*
 * Keeps renderers listed in the registry while they are enabled, and works out a mesh renderer's
 * box in the world.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void Renderer::Fields(FieldVisitor& f) {
  f("material", material);
  f("castShadows", castShadows);
  f("receiveShadows", receiveShadows);
}

void Renderer::OnEnable() { render_registry::Add(render_registry::Renderers(), this); }
void Renderer::OnDisable() { render_registry::Remove(render_registry::Renderers(), this); }
// The list holds raw pointers, so a freed renderer must leave it; removing one that OnDisable
// already took out does nothing.
Renderer::~Renderer() { render_registry::Remove(render_registry::Renderers(), this); }

Bounds MeshRenderer::worldBounds() const {
  if (!mesh) return {transform().position(), glm::vec3(0.0f)};
  return mesh->bounds().Transformed(transform().localToWorldMatrix());
}

void MeshRenderer::Fields(FieldVisitor& f) {
  Renderer::Fields(f);
  f("mesh", mesh);
}

}  // namespace engine
