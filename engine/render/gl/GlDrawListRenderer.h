#pragma once
// GlDrawListRenderer: draws a DrawList (UI and particles) with the GL state the caller set for
// depth; it sets blending itself, per batch.

#include <memory>

#include <glm/mat4x4.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/gl/GlFrameEffects.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlResources.h"

namespace engine {

class GlDrawListRenderer {
 public:
  /// Null, with the reason in the log, when its program does not build.
  static std::unique_ptr<GlDrawListRenderer> Create();
  ~GlDrawListRenderer();
  GlDrawListRenderer(const GlDrawListRenderer&) = delete;
  GlDrawListRenderer& operator=(const GlDrawListRenderer&) = delete;

  /// Draws the list's batches in order, with the volume's effects when drawn into the 3D image
  /// (the default ones change nothing); returns the number of draw calls. Leaves blending on.
  int Draw(const DrawList& list, const glm::mat4& viewProjection, GlResources& resources,
           const FrameEffects& effects = {});

 private:
  GlDrawListRenderer() = default;
  /// For batches of plain colour only, and for batches with a texture.
  struct Variant {
    std::unique_ptr<GlProgram> program;
    GLint viewProjection = -1;
    FrameEffectUniforms effects;
  };
  Variant plain_;
  Variant textured_;
  // Each draw of a frame fills buffers of its own: refilling one the frame still reads would
  // make the driver wait for the frame so far to be drawn.
  static constexpr int kBufferSets = 4;
  struct BufferSet {
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
  };
  BufferSet sets_[kBufferSets];
  int next_ = 0;
};

}  // namespace engine
