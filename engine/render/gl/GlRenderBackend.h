#pragma once
// GlRenderBackend: draws frames with OpenGL 3.3 core.
//
// [SECTION] A frame
//   1. Skinned renderers that a camera or the shadow map sees are skinned on the CPU into one
//      world-space vertex buffer, grouped by material, so all skinned meshes of a material are one draw;
//      near ones first. Every object draws the detail level its size on the main camera's
//      screen asks for and casts its shadow one level coarser. A mesh with a ribbon (a thin tube)
//      draws it, turned to the main camera, at its far levels, and casts its shadow with the
//      ribbon turned to the light: on a software GPU each triangle costs more than its pixels.
//   2. Shadow map of the main shadow-casting light, fitted around the main camera's view.
//   3. Per camera, in depth order: clear, opaque objects (sorted by shader and material), the
//      sky behind them, then transparent objects from far to near.
//      Then the world-space canvases (turned to face the camera) and the particles, tested
//      against the depth of the scene but not writing it.
//   4. With a render scale other than 1, bloom or the outline, the cameras draw into an
//      off-screen image (of that fraction of the screen), which is then drawn onto the screen
//      by the composite program, with the effects when there are any. The colour adjustments need no image:
//      every shader of the 3D image (surfaces, sky, world-space canvases, particles) grades its
//      fragments as it draws them.
//   5. The screen-space canvases on top, at the screen's resolution.
// The backend sets the GL state it needs at the start of every frame, so other drawing (the UI)
// may change it in between. A frame's commands are handed to the GPU when it ends, and the next
// frame is prepared while the GPU draws it (GlFramesInFlight).
//
// [SECTION] Preparing ahead
// Every draw notes its GlDrawState. PrepareAhead takes a list of them (the game's, recorded from
// its levels) and textures; from the next frame on, before each frame is drawn, a few milliseconds
// go to drawing them: each state once, through the same state set-up as a frame's draw, into a
// viewport of no pixels, and each texture uploaded. A state whose program takes the driver long
// to build starts a frame's share, so no frame builds two; preparing starts once the GPU has
// caught up with the first frames (the first one uploads a lot).

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/ColorGrade.h"
#include "engine/render/DrawList.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Skinning.h"
#include "engine/render/gl/GlDrawListRenderer.h"
#include "engine/render/gl/GlDrawState.h"
#include "engine/render/gl/GlFramesInFlight.h"
#include "engine/render/gl/GlPostProcess.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlResources.h"

namespace engine {

class Material;
class SkinnedMeshRenderer;
struct ShadowProjection;

class GlRenderBackend final : public RenderBackend {
 public:
  /// Needs a current OpenGL 3.3 context with its functions loaded (Window::Open does both).
  /// Null, with the reason in the log, when the renderer's shaders do not build.
  static std::unique_ptr<GlRenderBackend> Create();
  ~GlRenderBackend() override;

  void Render(const RenderFrame& frame) override;
  std::optional<Bitmap> ReadScreen() override;
  const RenderStats& stats() const override { return stats_; }
  void PrepareAhead(const std::vector<std::string>& drawStates,
                    std::vector<std::shared_ptr<Texture>> textures) override;
  bool preparingAhead() const override;
  std::vector<std::string> DrawStatesUsed() const override;
  /// Every state drawn with, ahead and by frames.
  GlDrawStateLog& drawStates() { return drawStates_; }

 private:
  struct SurfaceProgram;
  struct DrawItem;
  struct SkinGroup;
  struct FrameLights;

  GlRenderBackend() = default;
  bool Init();
  void DrawFrame(const RenderFrame& frame);
  SurfaceProgram* Surface(int variant);
  void CollectItems(const RenderFrame& frame, const Camera& mainCamera, const std::vector<Frustum>& views,
                    const Frustum* shadowView);
  void SkinVisible(const RenderFrame& frame, const Camera& mainCamera, const std::vector<Frustum>& views,
                   const Frustum* shadowView);
  void DrawShadowMap(const ShadowProjection& projection, int resolution);
  void DrawCamera(const RenderFrame& frame, const Camera& camera, int width, int height);
  void PrepareSurface(SurfaceProgram& surface, const glm::mat4& view, const glm::mat4& viewProjection);
  void DrawSurface(const DrawItem& item, const glm::mat4& view, const glm::mat4& viewProjection);
  void DrawSkinGroup(const SkinGroup& group, const glm::mat4& view, const glm::mat4& viewProjection);
  void SetMaterial(SurfaceProgram& surface, const Material& material, GLuint texture);
  void DrawSky(const RenderFrame& frame, const Camera& camera, const Material& sky);
  void DrawWorldOverlays(const RenderFrame& frame, const Camera& camera, int height);
  void DrawScreenCanvases(const RenderFrame& frame);
  int Variant(const Material& material, bool receiveShadows, GLuint texture) const;
  bool EnsureSceneTarget(int width, int height);
  bool EnsureShadowMap(int resolution, bool soft);
  void LogOnce(Renderer& renderer, const std::string& problem);
  GlDrawState SurfaceState(int variant, const Material& material, GLuint texture) const;
  void BindTarget(GlTarget target);
  void BeginShadowPass();
  void EndShadowPass();
  /// Prepares what is left ahead, for this frame's share of time.
  void PrepareSome();
  void Prepare(const GlDrawState& state);
  /// A small texture the driver samples as it does textures of that kind.
  GLuint SampleTexture(const GlTextureKind& kind);

  GlDrawStateLog drawStates_;  ///< before the parts that note into it
  GlFramesInFlight framesInFlight_;
  GlResources resources_;
  std::unique_ptr<GlDrawListRenderer> drawList_;
  std::unique_ptr<GlPostProcess> post_;
  DrawList overlay_;
  std::unordered_map<int, std::unique_ptr<SurfaceProgram>> surfaces_;
  std::unique_ptr<GlProgram> shadowProgram_;
  GLint shadowMvp_ = -1;
  std::unique_ptr<GlProgram> skyProgram_;
  GLuint emptyVao_ = 0;

  GLuint skinVao_ = 0;
  GLuint skinVertexBuffer_ = 0;
  GLuint skinIndexBuffer_ = 0;
  std::vector<PackedVertex> skinVertices_;
  std::vector<std::uint32_t> skinIndices_;
  std::vector<glm::mat4> skinMatrices_;
  std::vector<SkinGroup> skinGroups_;
  struct VisibleSkinned {
    float depth;
    float screenShare;
    SkinnedMeshRenderer* renderer;
  };
  std::vector<VisibleSkinned> visibleSkinned_;
  std::vector<float> lodScreenSizes_;
  std::vector<DrawItem> items_;

  GLuint shadowFramebuffer_ = 0;
  GLuint shadowTexture_ = 0;
  int shadowResolution_ = 0;
  bool shadowSoft_ = false;
  bool shadowsActive_ = false;
  glm::mat4 shadowMatrix_{1.0f};
  float shadowTexelSize_ = 0.0f;

  GLuint sceneFramebuffer_ = 0;
  GLuint sceneColor_ = 0;
  GLuint sceneDepth_ = 0;
  int sceneWidth_ = 0;
  int sceneHeight_ = 0;
  int screenWidth_ = 0;
  int screenHeight_ = 0;

  std::unique_ptr<FrameLights> lights_;
  const RenderSettings* settings_ = nullptr;
  ColorGrade grade_;     ///< the volume's colour adjustments, applied as each fragment is drawn
  bool graded_ = false;  ///< whether grade_ changes anything
  int passSerial_ = 0;
  long long frameCount_ = 0;
  GlTarget target_ = GlTarget::Screen;   ///< what this frame's cameras draw into
  int pipelineShadowResolution_ = 1024;  ///< the last frame's

  std::vector<GlDrawState> toPrepare_;
  std::vector<std::shared_ptr<Texture>> toUpload_;
  std::size_t prepared_ = 0;  ///< of toPrepare_
  std::size_t uploaded_ = 0;
  bool givenList_ = false;
  std::unordered_set<std::uint64_t> listed_;  ///< the states PrepareAhead named
  std::chrono::steady_clock::time_point prepareStart_;
  int prepareFrames_ = 0;
  int framesPutOff_ = 0;  ///< before preparing began, while the GPU was still drawing
  std::unordered_map<std::uint64_t, std::shared_ptr<Texture>> sampleTextures_;
  GLuint prepareVao_ = 0;  ///< one vertex drawn three times
  GLuint prepareVertexBuffer_ = 0;
  GLuint prepareIndexBuffer_ = 0;
  const Material* boundMaterial_ = nullptr;
  SurfaceProgram* boundSurface_ = nullptr;
  RenderStats stats_;
};

}  // namespace engine
