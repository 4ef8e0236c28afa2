#pragma once
// GlPostProcess: the image effects of a volume's profile and the outline feature. With an
// off-screen image of the scene (Apply): a bright pass at a quarter of the resolution and a
// blur across and one down for bloom, then one composite pass for everything else. The colour
// adjustments are no pass of their own: the scene's shaders grade each fragment as they draw it
// (Grade). Without bloom or the outline no image of the scene is needed: the frame is drawn
// straight to the screen and the vignette blended over the ring of the screen it darkens
// (DrawOverFrame), which on a software GPU costs a fraction of an image and a composite.
// Effects at their neutral settings are left out.

#include <memory>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/render/ColorGrade.h"
#include "engine/render/gl/GlDrawState.h"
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
  /// Null, with the reason in the log, when its programs do not build. Draws are noted in `log`.
  static std::unique_ptr<GlPostProcess> Create(GlDrawStateLog& log);
  ~GlPostProcess();
  GlPostProcess(const GlPostProcess&) = delete;
  GlPostProcess& operator=(const GlPostProcess&) = delete;

  /// Whether the inputs change the image at all.
  static bool Changes(const PostProcessInputs& inputs);
  /// The colour adjustments the scene's shaders apply as they draw; none when they are neutral or
  /// off.
  static std::optional<ColorGrade> Grade(const PostProcessInputs& inputs);
  /// Whether the effects read the scene as an image (Apply); if not, DrawOverFrame draws them
  /// over a frame drawn at the screen's size.
  static bool NeedsSceneImage(const PostProcessInputs& inputs);
  /// Draws the scene image onto the screen at its size, with the effects of the inputs (with none,
  /// only stretched); returns draw calls.
  int Apply(unsigned sceneColor, unsigned sceneDepth, int sceneWidth, int sceneHeight, int screenWidth,
            int screenHeight, const PostProcessInputs& inputs);
  /// Blends the effects that need no scene image over the frame on the screen; returns draw calls.
  int DrawOverFrame(int screenWidth, int screenHeight, const PostProcessInputs& inputs);
  /// Draws nothing with one of the states above (bloom, composite or vignette), so that the driver
  /// has it ready; the scene image is the one Apply would read.
  void Prepare(const GlDrawState& state, unsigned sceneColor, unsigned sceneDepth, int sceneWidth, int sceneHeight);

 private:
  explicit GlPostProcess(GlDrawStateLog& log) : log_(log) {}
  /// The bloom images' size for a scene image.
  static int BloomSide(int sceneSide);
  void SetUpOverFrame();
  void RestoreAfterPass();
  /// Binds the images a composite reads and points its samplers at them.
  void BindCompositeInputs(const GlProgram& program, unsigned sceneColor, unsigned sceneDepth, unsigned bloom);
  bool EnsureBloomTargets(int width, int height);
  /// The bright pass and the blur into bloomTextures_[0]; false when the bloom images cannot be
  /// made.
  bool DrawBloom(unsigned sceneColor, int sceneWidth, int sceneHeight, float threshold, int& calls);
  /// The composite program for a set of effects (bits: bloom, vignette, outline, a scene image of
  /// another size than the screen); null when it does not build.
  const GlProgram* Composite(int effects);

  std::unique_ptr<GlProgram> bright_;
  std::unique_ptr<GlProgram> blur_;
  std::unique_ptr<GlProgram> vignetteOverFrame_;
  std::unique_ptr<GlProgram> composites_[16];
  bool compositeFailed_[16] = {};
  GLuint vao_ = 0;
  GLuint bloomFramebuffers_[2] = {0, 0};
  GLuint bloomTextures_[2] = {0, 0};
  int bloomWidth_ = 0;
  int bloomHeight_ = 0;
  GlDrawStateLog& log_;
};

}  // namespace engine
