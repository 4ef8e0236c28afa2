/*
 * Pushes one component's values into the current world's RenderSystem on waking; without that
 * system it logs a warning and changes nothing.
 */
#include "engine/render/SceneRenderSettings.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void SceneRenderSettings::Awake() {
  RenderSystem* system = World::current().GetSystem<RenderSystem>();
  if (!system) {
    Log::Warning("SceneRenderSettings on '" + gameObject().name() + "': the world draws nothing, so nothing is set");
    return;
  }
  system->settings = settings;
  if (pipeline) system->pipeline = pipeline;
}

}  // namespace engine
