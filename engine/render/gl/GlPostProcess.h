#pragma once
// GlPostProcess: draws the off-screen 3D image onto the screen through the image effects of a
// volume's profile and the outline feature: a bright pass and a blur at a quarter of the
// resolution for bloom, then one composite pass for everything else.

#include <memory>

#include <glm/vec3.hpp>

#include "engine/render/gl/GlProgram.h"

namespace engine {

struct PostProcessProfile;
class OutlineFeature;

struct PostProcessInputs {
  const PostProcessProfile* profile = nullptr;  ///< null: no image effects
  const OutlineFeature* outline = nullptr;      ///< null: no outline
  glm::vec3 depthParams{0.3f, 1000.0f, 0.0f};   ///< near, far, 1 for orthographic
};

class GlPostProcess {
 public:
  /// Null, with the reason in the log, when its programs do not build.
  static std::unique_ptr<GlPostProcess> Create();
  ~GlPostProcess();
  GlPostProcess(const GlPostProcess&) = delete;
  GlPostProcess& operator=(const GlPostProcess&) = delete;

  /// Whether the inputs change the image at all.
  static bool Changes(const PostProcessInputs& inputs);
  /// Draws the scene onto the framebuffer `target` at the screen's size; returns draw calls.
  int Apply(unsigned sceneColor, unsigned sceneDepth, int sceneWidth, int sceneHeight, unsigned target, int screenWidth,
            int screenHeight, const PostProcessInputs& inputs);

 private:
  GlPostProcess() = default;
  bool EnsureBloomTargets(int width, int height);

  std::unique_ptr<GlProgram> bright_;
  std::unique_ptr<GlProgram> blur_;
  std::unique_ptr<GlProgram> composite_;
  GLuint vao_ = 0;
  GLuint bloomFramebuffers_[2] = {0, 0};
  GLuint bloomTextures_[2] = {0, 0};
  int bloomWidth_ = 0;
  int bloomHeight_ = 0;
};

}  // namespace engine
