/*
 * Turns the program-wide component lists into one world's frame and passes it to the backend.
 * Render refills the kept frame_ through CollectFrameInto, while CollectFrame fills a fresh one
 * the same way. The frame holds pointers to live components, settings and pipeline, not copies, so
 * it must be used before any of them is freed. Code without a system at hand reaches the settings
 * through RenderSettings::current.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/StableSortInPlace.h"
#include "engine/particles/CanvasParticles.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiGeometry.h"

namespace engine {

// backend_ is never left null, because backend() and lastStats() dereference it unchecked.
RenderSystem::RenderSystem(World& world, std::unique_ptr<RenderBackend> backend)
    : world_(&world), backend_(backend ? std::move(backend) : std::make_unique<NullRenderBackend>()) {}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

RenderFrame RenderSystem::CollectFrame() const {
  RenderFrame frame;
  CollectFrameInto(frame);
  return frame;
}

void RenderSystem::CollectFrameInto(RenderFrame& frame) const {
  static const RenderPipelineAsset kDefaultPipeline;
  frame.cameras.clear();
  frame.lights.clear();
  frame.renderers.clear();
  frame.particles.clear();
  // Set again below only if the world has an active volume; without this reset a reused frame
  // would keep the last one's profile.
  frame.postProcess = nullptr;
  frame.screenWidth = outputSize_ ? outputSize_->x : Screen::width();
  frame.screenHeight = outputSize_ ? outputSize_->y : Screen::height();
  frame.settings = &settings;
  // The fallback is static because the frame keeps its address after this call returns.
  frame.pipeline = pipeline ? pipeline.get() : &kDefaultPipeline;
  auto mine = [this](const Component* c) { return &c->gameObject().world() == world_; };
  for (Camera* camera : render_registry::Cameras()) {
    if (mine(camera)) frame.cameras.push_back(camera);
  }
  // Lower depth comes first, and cameras of equal depth stay in the order they were enabled:
  // depths 1, 0, 1 become 0, 1, 1.
  StableSortInPlace(frame.cameras, [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (Light* light : render_registry::Lights()) {
    if (mine(light) && light->intensity > 0.0f) frame.lights.push_back(light);
  }
  // Brightest first, so a reader that takes only the first lights gets the strongest.
  StableSortInPlace(frame.lights, [](const Light* a, const Light* b) { return a->intensity > b->intensity; });
  for (Renderer* renderer : render_registry::Renderers()) {
    if (mine(renderer)) frame.renderers.push_back(renderer);
  }
  CanvasesToDraw(*world_, frame.canvases);
  for (ParticleSystem* system : ParticleSystem::EnabledInternal()) {
    // Effects on a canvas draw with it.
    if (mine(system) && system->particleCount() > 0 && !system->GetComponent<CanvasParticles>()) {
      frame.particles.push_back(system);
    }
  }
  if (const PostProcessVolume* volume = PostProcessVolume::ActiveIn(*world_)) frame.postProcess = &volume->profile;
}

void RenderSystem::Render() {
  // One frame's lists, kept: a steady frame reuses their memory.
  CollectFrameInto(frame_);
  backend_->Render(frame_);
}

RenderSettings& RenderSettings::current() {
  if (World::hasCurrent()) {
    if (RenderSystem* system = World::current().GetSystem<RenderSystem>()) return system->settings;
  }
  // Shared by all callers that find no system, so the returned reference stays valid and the error
  // is logged only once.
  static RenderSettings standIn;
  static bool warned = false;
  if (!warned) {
    Log::Error("Render settings were used in a world without a RenderSystem; the changes draw nowhere");
    warned = true;
  }
  return standIn;
}

}  // namespace engine
