#pragma once
// GlDrawListRenderer: draws a DrawList (UI and particles) with the GL state the caller set for
// depth; it sets blending itself, per batch.

#include <memory>

#include <glm/mat4x4.hpp>

#include "engine/render/DrawList.h"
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

  /// Draws the list's batches in order; returns the number of draw calls. Leaves blending on.
  int Draw(const DrawList& list, const glm::mat4& viewProjection, GlResources& resources);

 private:
  GlDrawListRenderer() = default;
  std::unique_ptr<GlProgram> program_;
  GLint viewProjection_ = -1;
  GLuint vao_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
};

}  // namespace engine
