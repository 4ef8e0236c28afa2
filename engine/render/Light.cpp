/*
 * Enters a light in the shared render registry when enabled and removes it when disabled; the
 * destructor also removes it, so no dangling pointer stays.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

void Light::Fields(FieldVisitor& f) {
  f("color", color);
  f("intensity", intensity);
  f("shadows", shadows);
}

void Light::OnEnable() { render_registry::Add(render_registry::Lights(), this); }
void Light::OnDisable() { render_registry::Remove(render_registry::Lights(), this); }
Light::~Light() { render_registry::Remove(render_registry::Lights(), this); }

}  // namespace engine
