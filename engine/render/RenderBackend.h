#pragma once
// RenderBackend: turns one frame's cameras, lights and renderers into pixels. The GL backend
// draws into the window; the null backend (headless runs) draws nothing and opens nothing.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

namespace engine {

class Camera;
class Canvas;
class Light;
class ParticleSystem;
class Renderer;
class Texture;
struct PostProcessProfile;
struct RenderSettings;
struct RenderPipelineAsset;

/// What one frame draws. Pointers stay valid for the call only.
struct RenderFrame {
  int screenWidth = 0;
  int screenHeight = 0;
  const RenderSettings* settings = nullptr;
  const RenderPipelineAsset* pipeline = nullptr;
  std::vector<Camera*> cameras;                     ///< in drawing order (by depth)
  std::vector<Light*> lights;                       ///< brightest first; the first one that casts shadows draws them
  std::vector<Renderer*> renderers;                 ///< enabled renderers on active objects
  std::vector<Canvas*> canvases;                    ///< active root canvases in draw order (world space first)
  std::vector<ParticleSystem*> particles;           ///< enabled effects with live particles
  const PostProcessProfile* postProcess = nullptr;  ///< the enabled volume's effects, or null
};

/// Counts of the last frame, for benchmarks and tests.
struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int skinnedVertices = 0;  ///< vertices skinned on the CPU
  int shadowCasters = 0;    ///< renderers drawn into the shadow map
  int overlayBatches = 0;   ///< draw calls of UI and particles
  int particles = 0;        ///< particles drawn
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void Render(const RenderFrame& frame) = 0;
  /// The screen as drawn so far this frame (call before the swap); nothing when there is no
  /// screen to read.
  virtual std::optional<Bitmap> ReadScreen() = 0;
  virtual const RenderStats& stats() const = 0;

  /// Prepares, a little in each frame from the next one on and apart from what the frames show,
  /// the draw states named (as DrawStatesUsed names them) and the textures, so that the frame
  /// that first draws with one pays nothing for it. Names this backend does not know are logged
  /// and left out.
  virtual void PrepareAhead(const std::vector<std::string>& drawStates,
                            std::vector<std::shared_ptr<Texture>> textures) {
    (void)drawStates;
    (void)textures;
  }
  /// Whether some of what PrepareAhead was given is still to be prepared.
  virtual bool preparingAhead() const { return false; }
  /// The draw states the frames so far have drawn with, sorted by name.
  virtual std::vector<std::string> DrawStatesUsed() const { return {}; }
};

class NullRenderBackend final : public RenderBackend {
 public:
  void Render(const RenderFrame&) override {}
  std::optional<Bitmap> ReadScreen() override { return std::nullopt; }
  const RenderStats& stats() const override { return stats_; }

 private:
  RenderStats stats_;
};

}  // namespace engine
