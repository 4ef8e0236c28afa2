// The GPU may draw one frame while the next is prepared, and no more: a frame's start waits for
// the frame before the previous one to be finished.

#include <memory>

#include <gtest/gtest.h>

#include "engine/platform/Window.h"
#include "engine/render/gl/GlFramesInFlight.h"
#include "engine/render/gl/GlOverlayShaders.h"
#include "engine/render/gl/GlProgram.h"

namespace {

constexpr const char* kFlatFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(0.5, 0.25, 1.0, 0.5); }
)";

class FramesInFlightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::WindowDesc desc;
    desc.width = 540;
    desc.height = 960;
    window_ = engine::Window::Open(desc);
    if (!window_) GTEST_SKIP() << "no OpenGL 3.3 context here (try SDL_VIDEODRIVER=offscreen)";
    program_ = engine::GlProgram::Build("flat", engine::gl_source::kFullScreenVertex, kFlatFragment, "");
    ASSERT_NE(program_, nullptr);
    engine::gl::GenVertexArrays(1, &vao_);
  }
  void TearDown() override {
    if (!window_) return;
    engine::gl::DeleteVertexArrays(1, &vao_);
    program_.reset();
    window_.reset();
  }

  /// A frame's worth of blended full-screen layers: far longer to draw than to ask for.
  void DrawHeavyFrame() {
    engine::gl::Viewport(0, 0, 540, 960);
    engine::gl::Enable(GL_BLEND);
    engine::gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    engine::gl::UseProgram(program_->id());
    engine::gl::BindVertexArray(vao_);
    for (int layer = 0; layer < 60; ++layer) engine::gl::DrawArrays(GL_TRIANGLES, 0, 3);
  }

  static bool Finished(GLsync fence) {
    GLint status = GL_UNSIGNALED;
    engine::gl::GetSynciv(fence, GL_SYNC_STATUS, 1, nullptr, &status);
    return status == GL_SIGNALED;
  }

  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::GlProgram> program_;
  GLuint vao_ = 0;
};

TEST_F(FramesInFlightTest, AFrameStartsOnlyOnceTheFrameBeforeThePreviousOneIsDrawn) {
  engine::GlFramesInFlight frames;
  GLsync firstDrawn = nullptr;
  for (int frame = 0; frame < 6; ++frame) {
    frames.BeginFrame();
    if (frame == 2) {
      // Fences pass in order, so this one passed before the first frame's end did.
      ASSERT_NE(firstDrawn, nullptr);
      EXPECT_TRUE(Finished(firstDrawn)) << "the third frame began while the first was still drawn";
    }
    DrawHeavyFrame();
    if (frame == 0) firstDrawn = engine::gl::FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    frames.EndFrame();
  }
  engine::gl::DeleteSync(firstDrawn);
}

}  // namespace
