#pragma once
// RenderSystem: the world's drawing service. In the Render stage of every frame it gathers the
// enabled cameras, lights and renderers of its world and hands them to its backend. It also
// holds the world's render settings and the pipeline asset (render scale, shadow quality).
//
//   world.AddSystem<RenderSystem>(world);                      // headless: draws nothing
//   world.AddSystem<RenderSystem>(world, GlRenderBackend::Create());

#include <memory>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/World.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderPipelineAsset.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class RenderSystem final : public WorldSystem {
 public:
  /// A null backend is replaced by the null renderer.
  explicit RenderSystem(World& world, std::unique_ptr<RenderBackend> backend = nullptr);

  RenderSettings settings;
  /// Never null: a null asset is replaced by the defaults when drawing.
  std::shared_ptr<RenderPipelineAsset> pipeline = std::make_shared<RenderPipelineAsset>();

  RenderBackend& backend() { return *backend_; }
  /// Swaps the backend (null: the null renderer); the window loop drops the GL one before its
  /// context goes away.
  void SetBackend(std::unique_ptr<RenderBackend> backend);
  const RenderStats& lastStats() const { return backend_->stats(); }

  /// The size in pixels of what the backend draws into: the window's drawable area, which on a
  /// high-DPI display has more pixels than Screen counts. Until set, the screen's size.
  void SetOutputSize(int width, int height) { outputSize_ = glm::ivec2(width, height); }

  /// The frame as it would be drawn now (what Render hands to the backend).
  RenderFrame CollectFrame() const;
  /// The same into frame, reusing its lists' memory.
  void CollectFrameInto(RenderFrame& frame) const;
  void Render() override;

 private:
  RenderFrame frame_;
  World* world_;
  std::unique_ptr<RenderBackend> backend_;
  std::optional<glm::ivec2> outputSize_;
};

}  // namespace engine
