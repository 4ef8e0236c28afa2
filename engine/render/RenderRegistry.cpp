/*
 * Holds three program-wide lists of raw, non-owning pointers, each created on first use and
 * returned by reference for callers to edit.
 */
#include "engine/render/RenderRegistry.h"

namespace engine::render_registry {

std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

std::vector<Light*>& Lights() {
  static std::vector<Light*> lights;
  return lights;
}

std::vector<Renderer*>& Renderers() {
  static std::vector<Renderer*> renderers;
  return renderers;
}

}  // namespace engine::render_registry
