#pragma once
// GlPostProcess: the image effects of a volume's profile and the outline feature. With an
// off-screen image of the scene (Apply): a bright pass at a quarter of the resolution and a
// blur across and one down for bloom, then one composite pass for the vignette, the outline and
// the stretch to the screen. The colour adjustments are no pass of their own, nor is the vignette
// of a frame drawn straight to the screen: the scene's shaders apply them to each fragment
// (ShaderEffects, GlFrameEffects.h). Effects at their neutral settings are left out.

#include <memory>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/render/gl/GlFrameEffects.h"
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
  /// The effects the scene's shaders apply as they draw into an image of `width` x `height`: the
  /// colour adjustments, and the vignette when `withVignette` (the frame goes straight to the
  /// screen, with no composite to apply it). None when they change nothing.
  static std::optional<FrameEffects> ShaderEffects(const PostProcessInputs& inputs, bool withVignette, int width,
                                                   int height);
  /// Whether the effects read the scene as an image (Apply); if not, the scene's shaders apply
  /// them all.
  static bool NeedsSceneImage(const PostProcessInputs& inputs);
  /// Draws the scene onto the framebuffer `target` at the screen's size; returns draw calls.
  int Apply(unsigned sceneColor, unsigned sceneDepth, int sceneWidth, int sceneHeight, unsigned target, int screenWidth,
            int screenHeight, const PostProcessInputs& inputs);

 private:
  GlPostProcess() = default;
  bool EnsureBloomTargets(int width, int height);
  /// The bright pass and the blur into bloomTextures_[0]; false when the bloom images cannot be
  /// made.
  bool DrawBloom(unsigned sceneColor, int sceneWidth, int sceneHeight, float threshold, int& calls);
  /// The composite program for a set of effects (bits: bloom, vignette, outline, a scene image of
  /// another size than the screen); null when it does not build.
  const GlProgram* Composite(int effects);

  std::unique_ptr<GlProgram> bright_;
  std::unique_ptr<GlProgram> blur_;
  std::unique_ptr<GlProgram> composites_[16];
  bool compositeFailed_[16] = {};
  GLuint vao_ = 0;
  GLuint bloomFramebuffers_[2] = {0, 0};
  GLuint bloomTextures_[2] = {0, 0};
  int bloomWidth_ = 0;
  int bloomHeight_ = 0;
};

}  // namespace engine
