#pragma once
// GlDrawListRenderer: draws a DrawList (UI and particles) into the bound framebuffer with the
// depth test the caller names; it sets blending itself, per batch.

#include <memory>

#include <glm/mat4x4.hpp>

#include "engine/render/ColorGrade.h"
#include "engine/render/DrawList.h"
#include "engine/render/gl/GlDrawState.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlResources.h"

namespace engine {

class GlDrawListRenderer {
 public:
  /// Null, with the reason in the log, when its program does not build. Draws are noted in `log`.
  static std::unique_ptr<GlDrawListRenderer> Create(GlDrawStateLog& log);
  ~GlDrawListRenderer();
  GlDrawListRenderer(const GlDrawListRenderer&) = delete;
  GlDrawListRenderer& operator=(const GlDrawListRenderer&) = delete;

  /// Draws the list's batches in order, graded (the default grade changes nothing); returns the
  /// number of draw calls. Leaves blending on.
  int Draw(const DrawList& list, const glm::mat4& viewProjection, GlResources& resources, GlDepth depth,
           GlTarget target, const ColorGrade& grade = {});
  /// Draws nothing with a draw-list state (into the bound framebuffer, sampling `texture` when the
  /// state is textured), so that the driver has it ready.
  void Prepare(const GlDrawState& state, GLuint texture);

 private:
  explicit GlDrawListRenderer(GlDrawStateLog& log) : log_(log) {}
  /// For batches of plain colour only, and for batches with a texture.
  struct Variant {
    std::unique_ptr<GlProgram> program;
    GLint viewProjection = -1;
    GLint gradeScale = -1;
    GLint grade = -1;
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
  BufferSet empty_;  ///< one vertex drawn three times, for Prepare
  GlDrawStateLog& log_;
};

}  // namespace engine
