/*
 * Draws a RenderFrame with OpenGL: shadow map, cameras, image effects, then the screen's UI.
 * DrawFrame first settles the frame's settings, lights, target and grade, because the program
 * variants chosen while collecting visible objects depend on them. CollectItems gathers plain
 * meshes and SkinVisible skins the others on the CPU into one shared buffer; the shadow pass and
 * each camera then draw from these two lists. Programs are built on first use and cached by
 * variant, while boundSurface_, boundMaterial_ and passSerial_ keep uniforms from being set twice.
 * Before a frame, Render may spend a few milliseconds on listed draw states and textures, so that
 * the driver has them ready when a frame needs them.
 */
#include "engine/render/gl/GlRenderBackend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <unordered_set>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/LevelOfDetail.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleGeometry.h"
#include "engine/render/RenderPipelineAsset.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Ribbon.h"
#include "engine/render/ShadowProjection.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/UiGeometry.h"
#include "engine/render/gl/GlShaderSource.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

using namespace surface_bits;

// Sizes the arrays of FrameLights and caps the light count that goes into a surface variant.
constexpr int kMaxLights = 4;
// The sky is drawn as a grid of 4 by 32 cells with two triangles each: 4 * 32 * 6 = 768 vertices.
constexpr int kSkyColumns = 4;
constexpr int kSkyRows = 32;
// Unit 0 is also the unit left active between draws, so a plain BindTexture changes the main
// texture and not the shadow map.
constexpr GLint kMainTextureUnit = 0;
constexpr GLint kShadowMapUnit = 1;
// At 60 frames a second, one sweep of the GPU resources every 5 seconds.
constexpr long long kSweepEveryFrames = 300;
// A soft shadow does not show a ribbon's every bend; half the points halve its triangles.
constexpr int kShadowRibbonStep = 2;
// Of each frame before it is drawn, while states and textures are prepared ahead: a frame under
// the start-up cover takes a few milliseconds itself.
constexpr std::chrono::microseconds kPrepareBudget{4000};
// Preparing starts once the GPU has caught up with the first frames (the first one uploads a lot,
// and the driver's compiler would take the cores their drawing needs), or after this many frames
// for a GPU that never does.
constexpr int kMostFramesPutOff = 10;

// The mask is made unsigned so that the shift brings in zeros even for -1 (all layers). With mask
// 5 (binary 101), layers 0 and 2 are in and layer 1 is not.
bool InMask(int cullingMask, int layer) { return (static_cast<unsigned>(cullingMask) >> layer) & 1u; }

// `first` counts indices, but GL takes a byte offset into the bound index buffer: first = 6
// becomes byte 24. The vertex array bound by the caller supplies that buffer.
void DrawIndices(GLsizei first, GLsizei count) {
  gl::DrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t)));
}

// A clear runs no shader, so the colour is graded here on the CPU to match the surfaces graded as
// they are drawn. Grading can leave the range of a colour, hence the clamp to 0…1.
void ClearTo(const Color& color, const ColorGrade& grade, GLbitfield extra) {
  const glm::vec3 c = glm::clamp(grade.Apply(glm::vec3(color)), 0.0f, 1.0f);
  gl::ClearColor(c.r, c.g, c.b, 1.0f);
  gl::Clear(GL_COLOR_BUFFER_BIT | extra);
}

}  // namespace

// [SECTION] Programs and per-frame data

struct GlRenderBackend::SurfaceProgram {
  // A failed variant keeps its entry with a null program, so it is neither built nor logged again
  // each frame.
  std::unique_ptr<GlProgram> program;  ///< null when this variant failed to build
  // Uniform locations, looked up once after linking. A variant that does not use a uniform has -1,
  // which GL ignores when set; shadowMap, specular and gradeScale are also tested to skip whole
  // blocks.
  GLint model = -1, normalMatrix = -1, viewProjection = -1, view = -1, uvScaleOffset = -1, color = -1, emission = -1,
        mainTexture = -1, ambient = -1, lightDirection = -1, lightColor = -1, shadowMatrix = -1,
        shadowNormalOffset = -1, shadowMap = -1, shadowColor = -1, fogColor = -1, fogParams = -1, specular = -1,
        gloss = -1, gradeScale = -1, grade = -1;
  // The passSerial_ for which the camera, light and fog uniforms were last set; -1 matches no pass
  // yet.
  int preparedPass = -1;
};

// One plain mesh to draw this frame, with everything chosen for it once and reused by the shadow
// pass and every camera. The raw pointers are borrowed from the frame's renderers and resources,
// so items are rebuilt each frame and not kept.
struct GlRenderBackend::DrawItem {
  Renderer* renderer = nullptr;
  const GpuMesh* mesh = nullptr;
  GpuMesh::Range range;        ///< the detail level drawn
  GpuMesh::Range shadowRange;  ///< one level coarser, for the shadow map
  const Material* material = nullptr;
  GLuint texture = 0;
  glm::mat4 model{1.0f};
  Bounds bounds;
  int layer = 0;
  int variant = 0;
  GlDrawState state;
  bool castShadows = true;
  bool mirrored = false;  ///< a negative scale turns the winding round
};

// Skinned objects that share material, texture, layer and shadow flags, merged into one draw.
// Their vertices lie in skinVertices_ already placed in the world; the group holds only indices,
// first in its own vectors and then copied to the shared index buffer at `first` and
// `shadowFirst`.
struct GlRenderBackend::SkinGroup {
  const Material* material = nullptr;
  GLuint texture = 0;
  int layer = 0;
  bool castShadows = true;
  bool receiveShadows = true;
  int variant = 0;
  GlDrawState state;
  std::vector<std::uint32_t> indices;        ///< for the cameras
  std::vector<std::uint32_t> shadowIndices;  ///< coarsest level, for the shadow map
  GLsizei first = 0;                         ///< offsets into the shared index buffer, in indices
  GLsizei shadowFirst = 0;
};

// The frame's lights in the packed form the uniforms take. Only the first `count` entries are
// filled, and the shadow caster must be entry 0, since SkinVisible turns shadow ribbons towards
// direction[0].
struct GlRenderBackend::FrameLights {
  int count = 0;
  glm::vec3 direction[kMaxLights];  ///< towards the light
  glm::vec3 color[kMaxLights];
  const Light* shadowLight = nullptr;  ///< light 0 when set
};

// Needs a current GL context. A backend whose Init fails is destroyed here, so callers get either
// a working one or null.
std::unique_ptr<GlRenderBackend> GlRenderBackend::Create() {
  std::unique_ptr<GlRenderBackend> backend(new GlRenderBackend());
  if (!backend->Init()) return nullptr;
  return backend;
}

// Builds what every frame relies on and fails if any of it is missing. Surface(0), the variant
// with no feature bits, is built as a trial: if even that fails, no mesh could be expected to
// draw. Other variants wait until they are first needed or prepared.
bool GlRenderBackend::Init() {
  lights_ = std::make_unique<FrameLights>();
  shadowProgram_ = GlProgram::Build("shadow", gl_source::kShadowVertex, gl_source::kShadowFragment, "");
  skyProgram_ = GlProgram::Build("sky", gl_source::kSkyVertex, gl_source::kSkyFragment, "");
  drawList_ = GlDrawListRenderer::Create(drawStates_);
  post_ = GlPostProcess::Create(drawStates_);
  // lights_ is made before this point because later variant choices read it; post_ and drawList_
  // share drawStates_, so draws from all three are noted in one place.
  if (!shadowProgram_ || !skyProgram_ || !drawList_ || !post_ || !Surface(0) || !Surface(0)->program) return false;
  shadowMvp_ = shadowProgram_->Uniform("uModelViewProjection");
  gl::GenVertexArrays(1, &emptyVao_);
  gl::GenVertexArrays(1, &skinVao_);
  gl::GenBuffers(1, &skinVertexBuffer_);
  gl::GenBuffers(1, &skinIndexBuffer_);
  gl::BindVertexArray(skinVao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, skinVertexBuffer_);
  BindPackedVertexLayout();
  // The vertex array records the index buffer bound while it is bound, so SkinVisible need not
  // bind it again. The array buffer is not recorded that way and has to be bound before each
  // upload.
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, skinIndexBuffer_);
  // Prepared draws have the vertex layout of meshes and no area.
  gl::GenVertexArrays(1, &prepareVao_);
  gl::GenBuffers(1, &prepareVertexBuffer_);
  gl::GenBuffers(1, &prepareIndexBuffer_);
  gl::BindVertexArray(prepareVao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, prepareVertexBuffer_);
  const PackedVertex vertex{};
  gl::BufferData(GL_ARRAY_BUFFER, sizeof vertex, &vertex, GL_STATIC_DRAW);
  BindPackedVertexLayout();
  // All three corners are the same vertex, so the triangle covers no pixel whatever the program
  // does with it.
  const std::uint32_t indices[3] = {0, 0, 0};
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, prepareIndexBuffer_);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
  // Unbound so that a later index buffer binding does not change this vertex array.
  gl::BindVertexArray(0);
  return true;
}

// The GL context must still be current here, since these are direct GL calls.
GlRenderBackend::~GlRenderBackend() {
  gl::DeleteVertexArrays(1, &emptyVao_);
  gl::DeleteVertexArrays(1, &skinVao_);
  gl::DeleteBuffers(1, &skinVertexBuffer_);
  gl::DeleteBuffers(1, &skinIndexBuffer_);
  gl::DeleteVertexArrays(1, &prepareVao_);
  gl::DeleteBuffers(1, &prepareVertexBuffer_);
  gl::DeleteBuffers(1, &prepareIndexBuffer_);
  if (shadowFramebuffer_) gl::DeleteFramebuffers(1, &shadowFramebuffer_);
  if (shadowTexture_) gl::DeleteTextures(1, &shadowTexture_);
  if (sceneFramebuffer_) gl::DeleteFramebuffers(1, &sceneFramebuffer_);
  if (sceneColor_) gl::DeleteTextures(1, &sceneColor_);
  if (sceneDepth_) gl::DeleteTextures(1, &sceneDepth_);
}

// Returns the program of a variant, building it on first request. The result is never null, but
// its `program` is when the build failed, so callers test that and skip the draw.
GlRenderBackend::SurfaceProgram* GlRenderBackend::Surface(int variant) {
  auto& slot = surfaces_[variant];
  if (slot) return slot.get();
  slot = std::make_unique<SurfaceProgram>();
  slot->program = GlProgram::Build("surface " + std::to_string(variant), gl_source::kSurfaceVertex,
                                   gl_source::kSurfaceFragment, SurfaceDefines(variant));
  if (!slot->program) return slot.get();
  const GlProgram& p = *slot->program;
  SurfaceProgram& s = *slot;
  s.model = p.Uniform("uModel");
  s.normalMatrix = p.Uniform("uNormalMatrix");
  s.viewProjection = p.Uniform("uViewProjection");
  s.view = p.Uniform("uView");
  s.uvScaleOffset = p.Uniform("uUvScaleOffset");
  s.color = p.Uniform("uColor");
  s.emission = p.Uniform("uEmission");
  s.mainTexture = p.Uniform("uMainTexture");
  s.ambient = p.Uniform("uAmbient");
  s.lightDirection = p.Uniform("uLightDirection");
  s.lightColor = p.Uniform("uLightColor");
  s.shadowMatrix = p.Uniform("uShadowMatrix");
  s.shadowNormalOffset = p.Uniform("uShadowNormalOffset");
  s.shadowMap = p.Uniform("uShadowMap");
  s.shadowColor = p.Uniform("uShadowColor");
  s.fogColor = p.Uniform("uFogColor");
  s.fogParams = p.Uniform("uFogParams");
  s.specular = p.Uniform("uSpecular");
  s.gloss = p.Uniform("uGloss");
  s.gradeScale = p.Uniform("uGradeScale");
  s.grade = p.Uniform("uGrade");
  return slot.get();
}

// Packs the features a surface needs into one number that selects its program. It reads
// shadowsActive_, settings_, lights_ and graded_, so DrawFrame must set these before it collects
// objects. An unlit material gets neither shadows nor a light count; fog applies to both kinds.
int GlRenderBackend::Variant(const Material& material, bool receiveShadows, GLuint texture) const {
  const bool unlit = material.shader == MaterialShader::Unlit;
  int variant = (unlit ? kUnlit : 0) | (texture ? kTextured : 0);
  if (shadowsActive_ && receiveShadows && !unlit) variant |= kShadows;
  // The fog field holds the mode plus one, which leaves 0 to mean no fog: mode 0 is stored as 1,
  // mode 1 as 2.
  if (settings_->fog) variant |= (1 + static_cast<int>(settings_->fogMode)) << kFogShift;
  if (!unlit) variant |= lights_->count << kLightShift;
  if (material.isGlossy()) variant |= kGlossy;
  if (graded_) variant |= kGraded;
  return variant;
}

// Describes the draw for the draw state log and for the list prepared ahead. Transparent surfaces
// test depth without writing it, so that they do not hide other transparent surfaces drawn later.
// A nonzero texture implies that material.mainTexture is set, as both callers derive it from
// there.
GlDrawState GlRenderBackend::SurfaceState(int variant, const Material& material, GLuint texture) const {
  GlDrawState state;
  state.pass = GlPass::Surface;
  state.variant = variant;
  const bool transparent = material.isTransparent();
  state.blend = transparent ? GlBlend::Alpha : GlBlend::Off;
  state.depth = transparent ? GlDepth::Test : GlDepth::Write;
  state.target = target_;
  if (texture) state.texture = GlTextureKind::Of(*material.mainTexture);
  // Soft filtering is part of the state only when the variant reads the shadow map; otherwise two
  // equal draws would get different states.
  state.softShadows = (variant & kShadows) && shadowSoft_;
  return state;
}

// One flag per renderer covers all problems: once one has been logged, a different one on the same
// renderer stays silent. Without the flag a broken renderer would fill the log every frame.
void GlRenderBackend::LogOnce(Renderer& renderer, const std::string& problem) {
  if (renderer.problemLoggedInternal) return;
  renderer.problemLoggedInternal = true;
  Log::Error(problem, &renderer);
}

// [SECTION] The frame

void GlRenderBackend::Render(const RenderFrame& frame) {
  // BeginFrame and EndFrame enclose preparing as well as drawing, so the work done ahead counts as
  // part of this frame.
  framesInFlight_.BeginFrame();
  // The first frame is drawn as soon as it can be; preparing starts with the next.
  if (frameCount_ > 0 && preparingAhead()) {
    // Waits while the GPU is busy, but for no more than kMostFramesPutOff frames. Once preparing
    // has begun, the counter is set to that limit, so a GPU that gets busy again does not
    // interrupt it.
    if (framesPutOff_ < kMostFramesPutOff && !framesInFlight_.Idle()) {
      ++framesPutOff_;
    } else {
      framesPutOff_ = kMostFramesPutOff;
      PrepareSome();
    }
  }
  DrawFrame(frame);
  framesInFlight_.EndFrame();
  // New states are taken even when no list was given, in which case nothing is logged. With a
  // list, a state missing from it shows up in the log as one to add.
  for (const GlDrawState& state : drawStates_.TakeNewInFrames()) {
    if (givenList_ && !listed_.contains(state.Key())) {
      Log::Info("Draw state '" + DrawStateName(state) + "' is not in the list prepared ahead; built as drawn");
    }
  }
}

// Draws one frame in a fixed order: settings and target, lights, visible objects, shadow map,
// cameras, effects, UI. Each step reads members set by the ones before it, such as graded_ and
// shadowsActive_ for the variants and shadowMatrix_ for the cameras.
void GlRenderBackend::DrawFrame(const RenderFrame& frame) {
  static const RenderSettings kDefaultSettings;
  static const RenderPipelineAsset kDefaultPipeline;
  stats_ = {};
  if (++frameCount_ % kSweepEveryFrames == 0) resources_.Sweep();
  settings_ = frame.settings ? frame.settings : &kDefaultSettings;
  const RenderPipelineAsset& pipeline = frame.pipeline ? *frame.pipeline : kDefaultPipeline;
  lodScreenSizes_ = pipeline.lodScreenSizes;
  screenWidth_ = std::max(frame.screenWidth, 1);
  screenHeight_ = std::max(frame.screenHeight, 1);
  // The scale is kept within 0.1 to 2 and each side at 1 pixel or more. A 1920 by 1080 screen at
  // scale 0.5 gives a 960 by 540 scene, while the UI is still drawn at 1920 by 1080.
  const float scale = std::clamp(pipeline.renderScale, 0.1f, 2.0f);
  const int width = std::max(1, static_cast<int>(std::lround(screenWidth_ * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(screenHeight_ * scale)));
  PostProcessInputs post;
  post.profile = frame.postProcess;
  if (pipeline.rendererData) {
    const OutlineFeature* outline = pipeline.rendererData->Get<OutlineFeature>();
    if (outline && outline->isActive) post.outline = outline;
  }
  // With no camera there is no scene to change, so effects are off and the scene target is not
  // asked for on their account.
  const bool effects = !frame.cameras.empty() && GlPostProcess::Changes(post);
  const bool sceneImage = effects && GlPostProcess::NeedsSceneImage(post);
  // The grade is settled before any variant is chosen, because graded_ selects programs that apply
  // it as they draw.
  const std::optional<ColorGrade> grade = effects ? GlPostProcess::Grade(post) : std::nullopt;
  graded_ = grade.has_value();
  grade_ = grade.value_or(ColorGrade{});
  // EnsureSceneTarget runs only when the size differs or an effect reads the scene. If it fails,
  // `offscreen` is false and the cameras draw to the screen's framebuffer.
  const bool offscreen =
      (width != screenWidth_ || height != screenHeight_ || sceneImage) && EnsureSceneTarget(width, height);
  target_ = offscreen ? GlTarget::SceneImage : GlTarget::Screen;
  // Kept for Prepare, so that a shadow map made ahead already has the size frames will ask for and
  // is not made twice.
  pipelineShadowResolution_ = std::clamp(pipeline.shadowResolution, 256, 4096);

  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl::Viewport(0, 0, screenWidth_, screenHeight_);
  // Depth writing must be on before any clear: glClear leaves the depth buffer alone while the
  // depth mask is off.
  ApplyDepth(GlDepth::Write);
  ApplyBlend(GlBlend::Off);
  gl::Enable(GL_CULL_FACE);
  gl::CullFace(GL_BACK);
  gl::FrontFace(GL_CW);  // meshes wind clockwise seen from the front; see Mesh.h
  gl::Disable(GL_POLYGON_OFFSET_FILL);
  // Without cameras the screen is cleared to plain black, ungraded, and only the UI is drawn.
  if (frame.cameras.empty()) {
    ClearTo(Color(0.0f, 0.0f, 0.0f, 1.0f), ColorGrade{}, GL_DEPTH_BUFFER_BIT);
    DrawScreenCanvases(frame);
    return;
  }

  // Lights: the shadow caster first, then the brightest others.
  FrameLights& lights = *lights_;
  lights = {};
  // The first light that casts shadows wins; further casters still light the scene but throw no
  // shadow, as there is one shadow map.
  for (const Light* light : frame.lights) {
    if (light->shadows != LightShadows::None) {
      lights.shadowLight = light;
      break;
    }
  }
  // A light shines along its forward axis, so the direction towards it is the negated one.
  // Intensity is multiplied into the colour and needs no uniform of its own.
  auto addLight = [&](const Light& light) {
    lights.direction[lights.count] = -light.transform().forward();
    lights.color[lights.count] = glm::vec3(light.color) * light.intensity;
    ++lights.count;
  };
  if (lights.shadowLight) addLight(*lights.shadowLight);
  // The rest are taken in the order of frame.lights until four are filled. With a shadow caster
  // and five other lights, the first three of those five are used and two are dropped.
  for (const Light* light : frame.lights) {
    if (lights.count == kMaxLights) break;
    if (light != lights.shadowLight) addLight(*light);
  }

  // The shadow map follows the main camera (else the first one); skinned objects are ordered
  // from it too.
  const Camera* shadowCamera = frame.cameras.front();
  for (const Camera* camera : frame.cameras) {
    if (camera->CompareTag("MainCamera")) {
      shadowCamera = camera;
      break;
    }
  }
  // Cleared first, since it still holds the last frame's value when there is no caster now.
  // EnsureShadowMap may also fail, and then variants are chosen without shadows.
  shadowsActive_ = false;
  ShadowProjection shadow;
  const int shadowResolution = std::clamp(pipeline.shadowResolution, 256, 4096);
  if (lights.shadowLight) {
    shadow = FitDirectionalShadow(*shadowCamera, lights.shadowLight->transform().rotation(), pipeline.shadowDistance,
                                  shadowResolution, pipeline.shadowDistance);
    shadowsActive_ = EnsureShadowMap(shadowResolution, lights.shadowLight->shadows == LightShadows::Soft);
  }

  // views[i] belongs to frame.cameras[i]; the visibility tests use the same index for the frustum
  // and the culling mask.
  std::vector<Frustum> views;
  views.reserve(frame.cameras.size());
  for (const Camera* camera : frame.cameras) {
    views.emplace_back(camera->projectionMatrix() * camera->worldToCameraMatrix());
  }
  const Frustum shadowView(shadow.viewProjection);
  // Both lists are complete before the shadow pass. A null shadow view means objects outside every
  // camera are dropped at once; otherwise casters seen only by the light are kept too.
  CollectItems(frame, *shadowCamera, views, shadowsActive_ ? &shadowView : nullptr);
  SkinVisible(frame, *shadowCamera, views, shadowsActive_ ? &shadowView : nullptr);
  if (shadowsActive_) DrawShadowMap(shadow, shadowResolution);

  // The shadow pass leaves its own framebuffer and viewport bound, so both are set again here. All
  // cameras draw into the same image, one over the other.
  gl::BindFramebuffer(GL_FRAMEBUFFER, offscreen ? sceneFramebuffer_ : 0);
  gl::Viewport(0, 0, width, height);
  for (const Camera* camera : frame.cameras) DrawCamera(frame, *camera, width, height);

  if (offscreen) {
    // Without effects too: stretched by a program of ours, not a blit, which a software GPU
    // builds its own program for in the frame that first needs it.
    post.depthParams = {shadowCamera->nearClipPlane, shadowCamera->farClipPlane,
                        shadowCamera->orthographic ? 1.0f : 0.0f};
    stats_.drawCalls += post_->Apply(sceneColor_, sceneDepth_, width, height, screenWidth_, screenHeight_, post);
  } else if (effects && !sceneImage) {
    stats_.drawCalls += post_->DrawOverFrame(screenWidth_, screenHeight_, post);
  }
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl::Viewport(0, 0, screenWidth_, screenHeight_);
  // The UI comes after the effects and at the screen's own size, so it is neither blurred by a
  // render scale nor changed by bloom, outline or vignette.
  DrawScreenCanvases(frame);
  gl::BindVertexArray(0);
}

// [SECTION] UI and particles

void GlRenderBackend::DrawWorldOverlays(const RenderFrame& frame, const Camera& camera, int height) {
  overlay_.Clear();
  const Transform& eyeTransform = camera.transform();
  const glm::vec3 eye = eyeTransform.position();
  const glm::vec3 forward = eyeTransform.forward();
  const glm::quat rotation = eyeTransform.rotation();
  const glm::mat4 facing = glm::mat4_cast(rotation);
  // Half the height visible at distance 1 for a perspective camera; for an orthographic one, half
  // the height visible at any distance.
  const float halfHeight =
      camera.orthographic ? camera.orthographicSize : std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  for (const Canvas* canvas : frame.canvases) {
    const Component& component = *canvas;
    if (IsScreenSpace(*canvas) || !InMask(camera.cullingMask, component.gameObject().layer())) continue;
    const float ahead = glm::dot(component.transform().position() - eye, forward);
    if (!camera.orthographic && ahead <= 0.0f) continue;  // behind the camera
    // Clamped to the near plane, so a canvas almost at the eye does not ask for an endless number
    // of pixels per unit.
    const float distance = camera.orthographic ? 1.0f : std::max(ahead, camera.nearClipPlane);
    // At 1080 pixels and a 60 degree field of view, half the height is 0.577 per unit of distance,
    // so a canvas 10 units ahead gets 1080 / (2 * 0.577 * 10), about 94 pixels per unit. An
    // orthographic size of 5 gives 108 at any distance.
    const float pixelsPerWorldUnit = static_cast<float>(height) / (2.0f * halfHeight * distance);
    AppendCanvas(overlay_, *canvas, FacingPlacement(*canvas, facing), pixelsPerWorldUnit);
  }
  const glm::vec3 right = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
  const glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
  for (const ParticleSystem* system : frame.particles) {
    if (!InMask(camera.cullingMask, system->gameObject().layer())) continue;
    AppendParticles(overlay_, *system, right, up, eye, forward);
    stats_.particles += system->particleCount();
  }
  if (overlay_.empty()) return;
  const int calls = drawList_->Draw(overlay_, camera.projectionMatrix() * camera.worldToCameraMatrix(), resources_,
                                    GlDepth::Test, target_, grade_);
  // The list sets its own depth, blending and program. The usual state is put back, and the two
  // bound pointers are cleared so that the next surface does not take its program and material for
  // still set.
  ApplyDepth(GlDepth::Write);
  ApplyBlend(GlBlend::Off);
  boundSurface_ = nullptr;
  boundMaterial_ = nullptr;
  stats_.drawCalls += calls;
  stats_.overlayBatches += calls;
}

// Draws the screen-space canvases over the finished frame. The projection maps one unit to one
// pixel with the origin at the lower left, and depth testing is off, so what is appended later
// covers what came before.
void GlRenderBackend::DrawScreenCanvases(const RenderFrame& frame) {
  overlay_.Clear();
  for (const Canvas* canvas : frame.canvases) {
    if (IsScreenSpace(*canvas)) AppendCanvas(overlay_, *canvas, glm::mat4(1.0f), 1.0f);
  }
  if (overlay_.empty()) return;
  const glm::mat4 pixels =
      glm::ortho(0.0f, static_cast<float>(screenWidth_), 0.0f, static_cast<float>(screenHeight_), -1000.0f, 1000.0f);
  const int calls = drawList_->Draw(overlay_, pixels, resources_, GlDepth::Off, GlTarget::Screen);
  ApplyBlend(GlBlend::Off);
  ApplyDepth(GlDepth::Write);
  stats_.drawCalls += calls;
  stats_.overlayBatches += calls;
}

// Builds items_ from the plain meshes that a camera or the shadow map can see. Renderers without
// mesh or material, or with a sky material, are logged once and skipped; skinned ones are left to
// SkinVisible.
void GlRenderBackend::CollectItems(const RenderFrame& frame, const Camera& mainCamera,
                                   const std::vector<Frustum>& views, const Frustum* shadowView) {
  items_.clear();
  for (Renderer* renderer : frame.renderers) {
    if (dynamic_cast<SkinnedMeshRenderer*>(renderer)) continue;
    const std::shared_ptr<Mesh>& mesh = renderer->drawnMesh();
    const Material* material = renderer->material.get();
    if (!mesh || !material) {
      LogOnce(*renderer, std::string(mesh ? "A renderer has no material" : "A renderer has no mesh") + "; not drawn");
      continue;
    }
    if (material->shader == MaterialShader::GradientSky) {
      LogOnce(*renderer, "Material '" + material->name + "' is a sky; it is drawn as RenderSettings::skybox only");
      continue;
    }
    const GpuMesh* gpu = resources_.Mesh(mesh);
    if (!gpu) continue;
    DrawItem item;
    item.renderer = renderer;
    item.mesh = gpu;
    item.material = material;
    item.model = renderer->transform().localToWorldMatrix();
    item.bounds = mesh->bounds().Transformed(item.model);
    item.layer = renderer->gameObject().layer();
    // A negative determinant means an odd number of mirrored axes. Scale (-1, 1, 1) gives -1 and
    // turns the winding round; (-1, -1, 1) gives +1, a plain rotation, and does not.
    item.mirrored = glm::determinant(glm::mat3(item.model)) < 0.0f;
    item.castShadows = renderer->castShadows && !material->isTransparent();
    // A caster outside every camera still counts when the shadow view holds it, because its shadow
    // can fall on something visible.
    bool seen = item.castShadows && shadowView && shadowView->Intersects(item.bounds);
    for (std::size_t i = 0; i < views.size() && !seen; ++i) {
      seen = InMask(frame.cameras[i]->cullingMask, item.layer) && views[i].Intersects(item.bounds);
    }
    if (!seen) continue;
    // The level is chosen once, from the main camera, and every other camera draws the same one.
    const int level = SelectDetailLevel(ScreenShare(mainCamera, item.bounds), lodScreenSizes_);
    item.range = gpu->Level(level);
    item.shadowRange = gpu->Level(level + 1);
    // Texture 0 means none, and the variant then leaves out texturing.
    item.texture = material->mainTexture ? resources_.Texture(material->mainTexture) : 0;
    item.variant = Variant(*material, renderer->receiveShadows, item.texture);
    item.state = SurfaceState(item.variant, *material, item.texture);
    items_.push_back(item);
  }
}

// Skins the visible skinned objects on the CPU and merges them into few draws. It works in three
// steps: cull and sort the renderers, append each one's vertices and indices to its group, then
// upload one vertex and one index buffer for all. As the vertices end up in world space, objects
// with different poses can share a draw.
void GlRenderBackend::SkinVisible(const RenderFrame& frame, const Camera& mainCamera, const std::vector<Frustum>& views,
                                  const Frustum* shadowView) {
  skinVertices_.clear();
  skinGroups_.clear();
  visibleSkinned_.clear();
  const glm::vec3 eye = mainCamera.transform().position();
  const glm::vec3 forward = mainCamera.transform().forward();
  for (Renderer* renderer : frame.renderers) {
    auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(renderer);
    if (!skinned) continue;
    const Material* material = skinned->material.get();
    if (!skinned->mesh || !material) {
      LogOnce(*skinned,
              std::string(skinned->mesh ? "A skinned renderer has no material" : "A skinned renderer has no mesh") +
                  "; not drawn");
      continue;
    }
    const Mesh& mesh = *skinned->mesh;
    if (!mesh.isSkinned()) {
      LogOnce(*skinned, "Mesh '" + mesh.name + "' has no bind poses; a skinned renderer cannot draw it");
      continue;
    }
    if (material->shader == MaterialShader::GradientSky || !resources_.Mesh(skinned->mesh)) continue;
    if (skinned->bones.size() != mesh.bindposes().size()) {
      LogOnce(*skinned, "The renderer has " + std::to_string(skinned->bones.size()) + " bones for the " +
                            std::to_string(mesh.bindposes().size()) + " of mesh '" + mesh.name + "'");
    }
    const Bounds bounds = skinned->worldBounds();
    const int layer = skinned->gameObject().layer();
    const bool cast = skinned->castShadows && !material->isTransparent();
    bool seen = cast && shadowView && shadowView->Intersects(bounds);
    for (std::size_t i = 0; i < views.size() && !seen; ++i) {
      seen = InMask(frame.cameras[i]->cullingMask, layer) && views[i].Intersects(bounds);
    }
    // Stores the depth along the view direction, not the straight distance, together with the
    // share of the screen that picks the detail level later.
    if (seen)
      visibleSkinned_.push_back({glm::dot(bounds.center - eye, forward), ScreenShare(mainCamera, bounds), skinned});
  }
  // Near to far, so the depth test rejects what lies behind before it is shaded.
  std::sort(visibleSkinned_.begin(), visibleSkinned_.end(),
            [](const VisibleSkinned& a, const VisibleSkinned& b) { return a.depth < b.depth; });

  RibbonFacing cameraFacing;
  cameraFacing.towardsPoint = !mainCamera.orthographic;
  cameraFacing.point = eye;
  cameraFacing.direction = -forward;
  RibbonFacing lightFacing;
  lightFacing.towardsPoint = false;
  // Used only for casting groups, and those need shadowsActive_, which in turn means entry 0 holds
  // the shadow light.
  lightFacing.direction = lights_->direction[0];  // the shadow caster comes first
  for (const VisibleSkinned& visible : visibleSkinned_) {
    SkinnedMeshRenderer* skinned = visible.renderer;
    const Mesh& mesh = *skinned->mesh;
    const Material* material = skinned->material.get();
    const int layer = skinned->gameObject().layer();
    // Unlike the flag used for culling, this one also asks for an active shadow map, so no shadow
    // geometry is built for a map that is not drawn.
    const bool cast = skinned->castShadows && !material->isTransparent() && shadowsActive_;
    const int level = SelectDetailLevel(visible.screenShare, lodScreenSizes_);
    const Ribbon* ribbon = mesh.ribbon();
    // A mesh with a ribbon is drawn in full at near levels and as a flat strip from fromLevel on.
    const bool drawRibbon = ribbon && level >= ribbon->fromLevel;
    ComputeSkinMatrices(*skinned, skinMatrices_);

    const GLuint texture = material->mainTexture ? resources_.Texture(material->mainTexture) : 0;
    // Ten characters with one material and equal flags become one group, hence one draw per camera
    // and one in the shadow map. The search is linear, which suits a small number of groups.
    auto group = std::find_if(skinGroups_.begin(), skinGroups_.end(), [&](const SkinGroup& g) {
      return g.material == material && g.texture == texture && g.layer == layer && g.castShadows == cast &&
             g.receiveShadows == skinned->receiveShadows;
    });
    if (group == skinGroups_.end()) {
      SkinGroup made;
      made.material = material;
      made.texture = texture;
      made.layer = layer;
      made.castShadows = cast;
      made.receiveShadows = skinned->receiveShadows;
      made.variant = Variant(*material, skinned->receiveShadows, texture);
      made.state = SurfaceState(made.variant, *material, texture);
      // push_back can move the vector's elements, so `group` is found again afterwards. The
      // references to its index lists taken below stay valid because nothing is added until the
      // next renderer.
      skinGroups_.push_back(std::move(made));
      group = skinGroups_.end() - 1;
    }
    // Appends one strip that faces `facing` to the shared vertices and its triangles to `indices`.
    // The vector is resized before its data pointer is taken, as growing can move it.
    auto appendRibbon = [&](const RibbonFacing& facing, const RibbonStrip& strip, std::vector<std::uint32_t>& indices) {
      const std::size_t base = skinVertices_.size();
      const std::size_t count = RibbonVertexCount(*ribbon, strip);
      skinVertices_.resize(base + count);
      BuildRibbon(*ribbon, strip, skinMatrices_.data(), facing, skinVertices_.data() + base);
      AppendRibbonTriangles(*ribbon, strip, static_cast<std::uint32_t>(base), indices);
      stats_.skinnedVertices += static_cast<int>(count);
    };
    if (drawRibbon) {
      // Each level past the ribbon's first halves its points, as the tube's levels halve rings;
      // only the first shows the round ends.
      const int coarser = level - ribbon->fromLevel;
      // The step between ribbon points doubles per level: with fromLevel 1, level 1 takes every
      // point and has round ends, level 3 takes every 4th and has none. The shift is capped at 8,
      // so the step stops at 256.
      appendRibbon(cameraFacing, {1 << std::min(coarser, 8), coarser == 0}, group->indices);
    } else {
      const std::size_t base = skinVertices_.size();
      skinVertices_.resize(base + mesh.vertices().size());
      SkinVertices(mesh, skinMatrices_.data(), skinVertices_.data() + base);
      stats_.skinnedVertices += mesh.vertexCount();
      const auto offset = static_cast<std::uint32_t>(base);
      // Mesh indices count from the mesh's own first vertex. For a mesh that starts at vertex 100
      // of the shared buffer, index 3 becomes 103.
      for (const std::uint32_t index : mesh.LodTriangles(level)) group->indices.push_back(index + offset);
      // The shadow reuses the vertices just skinned with the coarsest level's triangles, so it
      // costs indices only. A mesh with a ribbon casts through the strip below instead.
      if (cast && !ribbon) {
        for (const std::uint32_t index : mesh.LodTriangles(mesh.lodCount() - 1))
          group->shadowIndices.push_back(index + offset);
      }
    }
    // A second strip is needed because a ribbon is flat: the one turned to the camera could stand
    // edge-on to the light and cast almost nothing. It is used even when the camera sees the full
    // mesh.
    if (cast && ribbon) appendRibbon(lightFacing, {kShadowRibbonStep, false}, group->shadowIndices);
  }
  // Nothing is uploaded; the buffers keep old data, which no group refers to.
  if (skinGroups_.empty()) return;
  skinIndices_.clear();
  // Each group's camera indices are followed by its shadow indices. Groups with 300 and 60, then
  // 90 and 30 indices, start at 0 and 300, then at 360 and 450.
  for (SkinGroup& group : skinGroups_) {
    group.first = static_cast<GLsizei>(skinIndices_.size());
    skinIndices_.insert(skinIndices_.end(), group.indices.begin(), group.indices.end());
    group.shadowFirst = static_cast<GLsizei>(skinIndices_.size());
    skinIndices_.insert(skinIndices_.end(), group.shadowIndices.begin(), group.shadowIndices.end());
  }
  gl::BindVertexArray(skinVao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, skinVertexBuffer_);
  // The whole store is replaced each frame, which lets the driver hand out new memory instead of
  // waiting for draws that still read the old one.
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skinVertices_.size() * sizeof(PackedVertex)),
                 skinVertices_.data(), GL_STREAM_DRAW);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(skinIndices_.size() * sizeof(std::uint32_t)),
                 skinIndices_.data(), GL_STREAM_DRAW);
  gl::BindVertexArray(0);
}

// [SECTION] Shadows

bool GlRenderBackend::EnsureShadowMap(int resolution, bool soft) {
  if (shadowTexture_ && resolution == shadowResolution_) {
    if (soft != shadowSoft_) {
      gl::BindTexture(GL_TEXTURE_2D, shadowTexture_);
      const GLint filter = soft ? GL_LINEAR : GL_NEAREST;
      gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
      gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
      shadowSoft_ = soft;
    }
    // After a failure the texture and its resolution stay while the framebuffer is 0. The same
    // request then returns false at once, without a new attempt or another log entry; a new
    // resolution tries again.
    return shadowFramebuffer_ != 0;
  }
  if (!shadowTexture_) gl::GenTextures(1, &shadowTexture_);
  if (!shadowFramebuffer_) gl::GenFramebuffers(1, &shadowFramebuffer_);
  gl::BindTexture(GL_TEXTURE_2D, shadowTexture_);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
  // With the compare mode below, linear filtering blends the results of comparing neighbouring
  // texels, which softens the edge; nearest gives a hard yes or no.
  const GLint filter = soft ? GL_LINEAR : GL_NEAREST;
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling returns the outcome of a comparison, not a depth: lit where the fragment's depth is
  // less than or equal to the stored one.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  // The framebuffer has no colour image, and GL 3.3 calls it incomplete if a draw or read buffer
  // names one. The setting belongs to this framebuffer and does not affect others.
  gl::DrawBuffer(GL_NONE);
  gl::ReadBuffer(GL_NONE);
  const bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  shadowResolution_ = resolution;
  shadowSoft_ = soft;
  if (!complete) {
    Log::Error("The shadow map cannot be made on this GPU; drawing without shadows");
    gl::DeleteFramebuffers(1, &shadowFramebuffer_);
    shadowFramebuffer_ = 0;
  }
  return complete;
}

// Sets the state shared by real and prepared shadow draws. Colour writes are off, and the polygon
// offset pushes stored depths away from the light, more so on steep surfaces, so that a lit
// surface does not shadow itself. EndShadowPass must follow.
void GlRenderBackend::BeginShadowPass() {
  BindTarget(GlTarget::ShadowMap);
  ApplyDepth(GlDepth::Write);
  ApplyBlend(GlBlend::Off);
  gl::ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  gl::Enable(GL_POLYGON_OFFSET_FILL);
  gl::PolygonOffset(2.0f, 4.0f);
  gl::UseProgram(shadowProgram_->id());
}

void GlRenderBackend::EndShadowPass() {
  gl::Disable(GL_POLYGON_OFFSET_FILL);
  // The colour mask also applies to glClear; left off, the cameras could neither clear nor draw
  // any colour.
  gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// Draws the casters' depth as seen from the light, then stores the matrix and texel size that
// PrepareSurface hands to the surface programs. It therefore has to run before the first camera.
void GlRenderBackend::DrawShadowMap(const ShadowProjection& projection, int resolution) {
  const Frustum frustum(projection.viewProjection);
  BeginShadowPass();
  gl::Viewport(0, 0, resolution, resolution);
  gl::Clear(GL_DEPTH_BUFFER_BIT);
  const GlDrawState state = MakeDrawState(GlPass::Shadow, 0, GlBlend::Off, GlDepth::Write, GlTarget::ShadowMap);
  for (const DrawItem& item : items_) {
    // items_ also holds objects that only a camera sees, so each is tested against the light's
    // view again.
    if (!item.castShadows || !frustum.Intersects(item.bounds)) continue;
    const glm::mat4 mvp = projection.viewProjection * item.model;
    gl::UniformMatrix4fv(shadowMvp_, 1, GL_FALSE, glm::value_ptr(mvp));
    gl::BindVertexArray(item.mesh->vao);
    // A mirrored model winds the other way on screen; without the switch, culling would remove the
    // side that faces the light. Clockwise is the rule everywhere else, so it is put back right
    // after the draw.
    if (item.mirrored) gl::FrontFace(GL_CCW);
    drawStates_.Note(state);
    DrawIndices(item.shadowRange.first, item.shadowRange.count);
    if (item.mirrored) gl::FrontFace(GL_CW);
    ++stats_.drawCalls;
    ++stats_.shadowCasters;
    stats_.triangles += item.shadowRange.count / 3;
  }
  // Skinned vertices are already in world space, so the light's matrix alone serves every group
  // and is set once.
  gl::UniformMatrix4fv(shadowMvp_, 1, GL_FALSE, glm::value_ptr(projection.viewProjection));
  gl::BindVertexArray(skinVao_);
  for (const SkinGroup& group : skinGroups_) {
    if (!group.castShadows) continue;
    const auto count = static_cast<GLsizei>(group.shadowIndices.size());
    drawStates_.Note(state);
    DrawIndices(group.shadowFirst, count);
    ++stats_.drawCalls;
    stats_.triangles += count / 3;
  }
  EndShadowPass();
  // From clip space (-1…1) to shadow-map coordinates (0…1).
  const glm::mat4 bias(0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.5f, 0.5f, 0.5f, 1.0f);
  shadowMatrix_ = bias * projection.viewProjection;
  shadowTexelSize_ = projection.texelSize;
}

// [SECTION] Cameras

void GlRenderBackend::DrawCamera(const RenderFrame& frame, const Camera& camera, int width, int height) {
  // A new serial makes each program take this camera's uniforms at its first use in the pass, even
  // if another camera has just used it.
  ++passSerial_;
  boundSurface_ = nullptr;
  boundMaterial_ = nullptr;
  const glm::mat4 view = camera.worldToCameraMatrix();
  const glm::mat4 viewProjection = camera.projectionMatrix() * view;
  const Frustum frustum(viewProjection);
  gl::Viewport(0, 0, width, height);

  const Material* sky = camera.clearFlags == CameraClearFlags::Skybox ? settings_->skybox.get() : nullptr;
  const bool gradientSky = sky && sky->shader == MaterialShader::GradientSky;
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
      if (gradientSky) {
        gl::Clear(GL_DEPTH_BUFFER_BIT);  // the sky covers every pixel left empty
      } else {
        // A skybox material that is not a gradient sky gives only its colour; with no skybox at
        // all the camera's background is used.
        ClearTo(sky ? sky->color : camera.backgroundColor, grade_, GL_DEPTH_BUFFER_BIT);
      }
      break;
    case CameraClearFlags::SolidColor: ClearTo(camera.backgroundColor, grade_, GL_DEPTH_BUFFER_BIT); break;
    // Keeps the colours of the cameras drawn before and clears only depth, so that this camera's
    // objects lie on top of them.
    case CameraClearFlags::Depth: gl::Clear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
  }

  // The pointers refer into items_, which does not change while cameras draw.
  std::vector<const DrawItem*> opaque;
  std::vector<std::pair<float, const DrawItem*>> transparent;
  const glm::vec3 eye = camera.transform().position();
  const glm::vec3 forward = camera.transform().forward();
  for (const DrawItem& item : items_) {
    if (!InMask(camera.cullingMask, item.layer) || !frustum.Intersects(item.bounds)) continue;
    if (item.material->isTransparent()) {
      transparent.emplace_back(glm::dot(item.bounds.center - eye, forward), &item);
    } else {
      opaque.push_back(&item);
    }
  }
  // Sorted to change programs least often, then materials, then meshes. The order by address has
  // no meaning beyond bringing equal ones together.
  std::sort(opaque.begin(), opaque.end(), [](const DrawItem* a, const DrawItem* b) {
    if (a->variant != b->variant) return a->variant < b->variant;
    if (a->material != b->material) return a->material < b->material;
    return a->mesh < b->mesh;
  });
  // Skinned objects mostly stand in front of the scenery: drawn first, they hide scenery pixels
  // before those are shaded.
  for (const SkinGroup& group : skinGroups_) {
    if (!group.material->isTransparent() && InMask(camera.cullingMask, group.layer)) {
      DrawSkinGroup(group, view, viewProjection);
    }
  }
  for (const DrawItem* item : opaque) DrawSurface(*item, view, viewProjection);

  if (gradientSky) DrawSky(frame, camera, *sky);

  if (transparent.empty() && std::none_of(skinGroups_.begin(), skinGroups_.end(),
                                          [](const SkinGroup& g) { return g.material->isTransparent(); })) {
    DrawWorldOverlays(frame, camera, height);
    return;
  }
  // Blending depends on order, so the farthest is drawn first, measured at the centre of the
  // bounds. The stable sort keeps items of equal depth in their collected order from frame to
  // frame, which avoids flicker.
  std::stable_sort(transparent.begin(), transparent.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  ApplyBlend(GlBlend::Alpha);
  ApplyDepth(GlDepth::Test);
  for (const auto& [distance, item] : transparent) DrawSurface(*item, view, viewProjection);
  // Transparent skinned groups follow all transparent meshes, in the order the groups were made;
  // they are not sorted in among them by depth.
  for (const SkinGroup& group : skinGroups_) {
    if (group.material->isTransparent() && InMask(camera.cullingMask, group.layer)) {
      DrawSkinGroup(group, view, viewProjection);
    }
  }
  ApplyDepth(GlDepth::Write);
  ApplyBlend(GlBlend::Off);
  DrawWorldOverlays(frame, camera, height);
}

// Sets the uniforms that stay the same for a whole camera pass, once per program and pass. The
// program must already be in use, because the Uniform calls write to the current one.
void GlRenderBackend::PrepareSurface(SurfaceProgram& s, const glm::mat4& view, const glm::mat4& viewProjection) {
  if (s.preparedPass == passSerial_) return;
  s.preparedPass = passSerial_;
  gl::UniformMatrix4fv(s.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  gl::UniformMatrix4fv(s.view, 1, GL_FALSE, glm::value_ptr(view));
  gl::Uniform1i(s.mainTexture, kMainTextureUnit);
  const FrameLights& lights = *lights_;
  gl::Uniform3f(s.ambient, settings_->ambientLight.r, settings_->ambientLight.g, settings_->ambientLight.b);
  if (lights.count > 0) {
    gl::Uniform3fv(s.lightDirection, lights.count, glm::value_ptr(lights.direction[0]));
    gl::Uniform3fv(s.lightColor, lights.count, glm::value_ptr(lights.color[0]));
  }
  // Only a variant that samples the shadow map has this location. The map goes to unit 1, and unit
  // 0 is made active again because SetMaterial binds its texture to whichever unit is active.
  if (s.shadowMap >= 0) {
    gl::UniformMatrix4fv(s.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix_));
    // One and a half shadow texels in world units: a texel of 0.04 gives an offset of 0.06, so it
    // grows with a coarser map.
    gl::Uniform1f(s.shadowNormalOffset, shadowTexelSize_ * 1.5f);
    gl::Uniform1i(s.shadowMap, kShadowMapUnit);
    const Color& tint = settings_->subtractiveShadowColor;
    gl::Uniform3f(s.shadowColor, tint.r, tint.g, tint.b);
    gl::ActiveTexture(GL_TEXTURE0 + kShadowMapUnit);
    gl::BindTexture(GL_TEXTURE_2D, shadowTexture_);
    gl::ActiveTexture(GL_TEXTURE0 + kMainTextureUnit);
  }
  gl::Uniform3f(s.fogColor, settings_->fogColor.r, settings_->fogColor.g, settings_->fogColor.b);
  // Fog that ends at or before its start would divide by zero or by a negative number, so the
  // range has a tiny lower limit. Start 20 and end 120 give 1 / 100 = 0.01.
  const float fogRange = std::max(settings_->fogEndDistance - settings_->fogStartDistance, 1e-5f);
  gl::Uniform3f(s.fogParams, 1.0f / fogRange, settings_->fogEndDistance, settings_->fogDensity);
  if (s.gradeScale >= 0) {
    gl::Uniform3f(s.gradeScale, grade_.scale.r, grade_.scale.g, grade_.scale.b);
    gl::Uniform2f(s.grade, grade_.offset, grade_.saturation);
  }
}

// Sets the uniforms that belong to a material on the program in use. With texture 0 the old
// binding stays, which does no harm as the variant then does not sample it.
void GlRenderBackend::SetMaterial(SurfaceProgram& s, const Material& material, GLuint texture) {
  gl::Uniform4f(s.color, material.color.r, material.color.g, material.color.b, material.color.a);
  gl::Uniform3f(s.emission, material.emissionColor.r, material.emissionColor.g, material.emissionColor.b);
  gl::Uniform4f(s.uvScaleOffset, material.mainTextureScale.x, material.mainTextureScale.y, material.mainTextureOffset.x,
                material.mainTextureOffset.y);
  if (s.specular >= 0) {
    gl::Uniform3f(s.specular, material.specularColor.r, material.specularColor.g, material.specularColor.b);
    // The power is held at 1 or more and the rim darkening within 0 to 1, whatever the material
    // says.
    gl::Uniform2f(s.gloss, std::max(material.specularPower, 1.0f), std::clamp(material.rimDarkening, 0.0f, 1.0f));
  }
  if (texture) gl::BindTexture(GL_TEXTURE_2D, texture);
}

// Draws one mesh and changes only what differs from the draw before. That depends on boundSurface_
// and boundMaterial_ being cleared by any code that uses another program in between.
void GlRenderBackend::DrawSurface(const DrawItem& item, const glm::mat4& view, const glm::mat4& viewProjection) {
  SurfaceProgram* s = Surface(item.variant);
  if (!s->program) return;
  if (boundSurface_ != s) {
    gl::UseProgram(s->program->id());
    PrepareSurface(*s, view, viewProjection);
    boundSurface_ = s;
    // Uniforms belong to a program, so a new one does not have the material yet even if the
    // previous draw used the same.
    boundMaterial_ = nullptr;
  }
  if (boundMaterial_ != item.material) {
    SetMaterial(*s, *item.material, item.texture);
    boundMaterial_ = item.material;
  }
  // Normals need the inverse transpose to stay at right angles to a stretched surface: a scale of
  // (2, 1, 1) multiplies their x by 0.5, not 2.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
  gl::UniformMatrix4fv(s->model, 1, GL_FALSE, glm::value_ptr(item.model));
  gl::UniformMatrix3fv(s->normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  gl::BindVertexArray(item.mesh->vao);
  if (item.mirrored) gl::FrontFace(GL_CCW);
  drawStates_.Note(item.state);
  DrawIndices(item.range.first, item.range.count);
  if (item.mirrored) gl::FrontFace(GL_CW);
  ++stats_.drawCalls;
  stats_.triangles += item.range.count / 3;
}

// Draws all of a group's objects at once. The vertices are already in world space, so the model
// and normal matrices are the identity, and no winding switch is made.
void GlRenderBackend::DrawSkinGroup(const SkinGroup& group, const glm::mat4& view, const glm::mat4& viewProjection) {
  SurfaceProgram* s = Surface(group.variant);
  if (!s->program) return;
  if (boundSurface_ != s) {
    gl::UseProgram(s->program->id());
    PrepareSurface(*s, view, viewProjection);
    boundSurface_ = s;
  }
  SetMaterial(*s, *group.material, group.texture);
  boundMaterial_ = nullptr;  // the next mesh sets its own model matrix and material
  const glm::mat4 identity(1.0f);
  const glm::mat3 identity3(1.0f);
  gl::UniformMatrix4fv(s->model, 1, GL_FALSE, glm::value_ptr(identity));
  gl::UniformMatrix3fv(s->normalMatrix, 1, GL_FALSE, glm::value_ptr(identity3));
  gl::BindVertexArray(skinVao_);
  const auto count = static_cast<GLsizei>(group.indices.size());
  drawStates_.Note(group.state);
  DrawIndices(group.first, count);
  ++stats_.drawCalls;
  stats_.triangles += count / 3;
}

// Draws the gradient sky without vertex buffers: the vertex count and uGrid are all the input
// geometry there is. The bound pointers are cleared because the sky uses a program of its own.
void GlRenderBackend::DrawSky(const RenderFrame&, const Camera& camera, const Material& sky) {
  const glm::mat4 inverse = glm::inverse(camera.projectionMatrix() * camera.worldToCameraMatrix());
  gl::UseProgram(skyProgram_->id());
  boundSurface_ = nullptr;
  boundMaterial_ = nullptr;
  const GlProgram& p = *skyProgram_;
  gl::UniformMatrix4fv(p.Uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
  gl::Uniform3f(p.Uniform("uTop"), sky.sky.top.r, sky.sky.top.g, sky.sky.top.b);
  gl::Uniform3f(p.Uniform("uHorizon"), sky.sky.horizon.r, sky.sky.horizon.g, sky.sky.horizon.b);
  gl::Uniform3f(p.Uniform("uBottom"), sky.sky.bottom.r, sky.sky.bottom.g, sky.sky.bottom.b);
  gl::Uniform1f(p.Uniform("uExponent"), sky.sky.exponent);
  gl::Uniform2i(p.Uniform("uGrid"), kSkyColumns, kSkyRows);
  const GradientSky& g = sky.sky;
  const glm::vec3 sun = g.hasSun() ? glm::normalize(g.sunDirection) : glm::vec3(0.0f);
  gl::Uniform3f(p.Uniform("uSunDirection"), sun.x, sun.y, sun.z);
  gl::Uniform3f(p.Uniform("uSunColor"), g.sunColor.r, g.sunColor.g, g.sunColor.b);
  // The sun's size becomes a cosine to compare against, for example 0.5 for 60 degrees. With no
  // size it is 2, which no cosine reaches, so there is no disc.
  const float discCosine = g.sunSize > 0.0f ? std::cos(glm::radians(std::min(g.sunSize, 90.0f))) : 2.0f;
  gl::Uniform2f(p.Uniform("uSun"), discCosine, std::clamp(g.sunGlow, 0.0f, 1.0f));
  gl::Uniform3f(p.Uniform("uGradeScale"), grade_.scale.r, grade_.scale.g, grade_.scale.b);
  gl::Uniform2f(p.Uniform("uGrade"), grade_.offset, grade_.saturation);
  // Less-or-equal also accepts a depth equal to the cleared value, which a strict test would
  // reject at the far end.
  ApplyDepth(GlDepth::TestLessEqual);
  // A core profile draws nothing without a vertex array bound, even when the draw reads no
  // attributes.
  gl::BindVertexArray(emptyVao_);
  drawStates_.Note(MakeDrawState(GlPass::Sky, 0, GlBlend::Off, GlDepth::TestLessEqual, target_));
  gl::DrawArrays(GL_TRIANGLES, 0, kSkyColumns * kSkyRows * 6);
  ApplyDepth(GlDepth::Write);
  ++stats_.drawCalls;
}

// [SECTION] Targets

bool GlRenderBackend::EnsureSceneTarget(int width, int height) {
  if (sceneFramebuffer_ && width == sceneWidth_ && height == sceneHeight_) return true;
  if (!sceneFramebuffer_) {
    gl::GenFramebuffers(1, &sceneFramebuffer_);
    gl::GenTextures(1, &sceneColor_);
    gl::GenTextures(1, &sceneDepth_);
  }
  gl::BindTexture(GL_TEXTURE_2D, sceneColor_);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // The image effects' taps beside the image read its edge, not the opposite side.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Depth is a texture rather than a renderbuffer because post_ receives it as an image to read.
  // Nearest filtering keeps the depths of a near and a far object from being averaged into one
  // that neither has.
  gl::BindTexture(GL_TEXTURE_2D, sceneDepth_);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl::BindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer_);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, sceneDepth_, 0);
  const bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  sceneWidth_ = width;
  sceneHeight_ = height;
  if (!complete) {
    Log::Error("The scaled 3D image cannot be made on this GPU; drawing at full resolution");
    gl::DeleteFramebuffers(1, &sceneFramebuffer_);
    sceneFramebuffer_ = 0;
  }
  return complete;
}

// Binds the framebuffer of a target while states are prepared. The scene image and shadow map must
// exist by then, or the name 0 would mean the screen.
void GlRenderBackend::BindTarget(GlTarget target) {
  switch (target) {
    case GlTarget::Screen: gl::BindFramebuffer(GL_FRAMEBUFFER, 0); break;
    case GlTarget::SceneImage: gl::BindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer_); break;
    case GlTarget::ShadowMap: gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_); break;
    case GlTarget::BloomImage: break;  // GlPostProcess's own
  }
}

// [SECTION] Preparing ahead

void GlRenderBackend::PrepareAhead(const std::vector<std::string>& drawStates,
                                   std::vector<std::shared_ptr<Texture>> textures) {
  givenList_ = true;
  std::vector<std::string> unknown;
  for (const std::string& name : drawStates) {
    if (const std::optional<GlDrawState> state = ParseDrawState(name)) {
      toPrepare_.push_back(*state);
      // Remembered after the queue is emptied, so Render can still tell listed states from
      // unexpected ones.
      listed_.insert(state->Key());
    } else {
      unknown.push_back(name);
    }
  }
  if (!unknown.empty()) {
    Log::Warning(std::to_string(unknown.size()) +
                 " of the draw states to prepare are unknown to the renderer (first '" + unknown.front() +
                 "'); they are built when first drawn");
  }
  for (std::shared_ptr<Texture>& texture : textures) {
    if (texture) toUpload_.push_back(std::move(texture));
  }
}

// True while either queue has entries not yet reached; both indices only grow until PrepareSome
// empties the queues.
bool GlRenderBackend::preparingAhead() const { return prepared_ < toPrepare_.size() || uploaded_ < toUpload_.size(); }

// Names the states frames have drawn, in the same form the log uses. Sorting makes the result
// independent of the order in which they were drawn.
std::vector<std::string> GlRenderBackend::DrawStatesUsed() const {
  std::vector<std::string> names;
  for (const GlDrawState& state : drawStates_.drawnByFrames()) names.push_back(DrawStateName(state));
  std::sort(names.begin(), names.end());
  return names;
}

// Works through the queued states and then the textures until the time is used up. The clock is
// read only between entries, so a single slow one can run past the budget. At the end it puts back
// the GL state that preparing changed and, once both queues are done, logs the total and empties
// them.
void GlRenderBackend::PrepareSome() {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  if (prepared_ == 0 && uploaded_ == 0) prepareStart_ = start;
  ++prepareFrames_;
  // Tells the log that the draws noted from here on come from preparing, not from a frame.
  drawStates_.SetPreparing(true);
  bool any = false;
  while (preparingAhead() && Clock::now() - start < kPrepareBudget) {
    if (prepared_ < toPrepare_.size()) {
      const GlDrawState& state = toPrepare_[prepared_];
      // Already built, by an earlier entry or by a frame, so it is passed over and does not count
      // as this frame's work.
      if (drawStates_.Has(state)) {
        ++prepared_;
        continue;
      }
      // The driver takes many milliseconds for a mesh or image program, a fraction of one for the
      // rest: such a state is the first of its frame, so that no frame builds two.
      const bool large =
          state.pass == GlPass::Surface || state.pass == GlPass::Shadow || state.pass == GlPass::Composite;
      // The entry is not yet counted as done, so the next frame starts with it while `any` is
      // still false.
      if (large && any) break;
      // Counted before the attempt, so a state that cannot be prepared is not tried again every
      // frame.
      ++prepared_;
      Prepare(state);
      any = true;
    } else {
      resources_.Texture(toUpload_[uploaded_++]);
    }
  }
  drawStates_.SetPreparing(false);
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl::Viewport(0, 0, screenWidth_, screenHeight_);
  gl::BindVertexArray(0);
  gl::ActiveTexture(GL_TEXTURE0);
  ApplyBlend(GlBlend::Off);
  ApplyDepth(GlDepth::Write);
  if (preparingAhead()) return;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - prepareStart_).count();
  Log::Info("Prepared " + std::to_string(toPrepare_.size()) + " draw states and " + std::to_string(toUpload_.size()) +
            " textures ahead, in " + std::to_string(prepareFrames_) + " frames (" + std::to_string(ms) + " ms)");
  toPrepare_ = {};
  toUpload_ = {};
  prepared_ = uploaded_ = 0;
}

// Makes the driver build what a state needs by issuing a draw that covers no pixel, with the same
// program, target, blending, depth and kind of texture as the real one. It uses sizes set by
// DrawFrame, which is why Render prepares nothing before the first frame.
void GlRenderBackend::Prepare(const GlDrawState& state) {
  const bool readsScene =
      state.pass == GlPass::Composite || state.pass == GlPass::BloomBright || state.pass == GlPass::BloomBlur;
  // Keeps the size of an existing scene image, so that preparing does not make the next frame
  // allocate it again; the first one gets the screen's size.
  if ((readsScene || state.target == GlTarget::SceneImage) &&
      !EnsureSceneTarget(sceneFramebuffer_ ? sceneWidth_ : screenWidth_,
                         sceneFramebuffer_ ? sceneHeight_ : screenHeight_)) {
    return;
  }
  const int shadowResolution = shadowTexture_ ? shadowResolution_ : pipelineShadowResolution_;
  // Common to several passes: an empty viewport, the vertex array and the note in the log. The
  // caller issues the draw itself, since some use indices and others do not.
  auto drawNothing = [&](GLuint vao) {
    gl::Viewport(0, 0, 0, 0);
    gl::BindVertexArray(vao);
    drawStates_.Note(state);
  };
  switch (state.pass) {
    case GlPass::Surface: {
      SurfaceProgram* s = Surface(state.variant);
      if (!s->program) return;
      // Comes before BindTarget because making the shadow map leaves framebuffer 0 bound.
      if ((state.variant & kShadows) && !EnsureShadowMap(shadowResolution, state.softShadows)) return;
      BindTarget(state.target);
      gl::UseProgram(s->program->id());
      // The program in use has changed without DrawSurface knowing, so its remembered one is
      // dropped.
      boundSurface_ = nullptr;
      gl::Uniform1i(s->mainTexture, kMainTextureUnit);
      if (s->shadowMap >= 0) {
        gl::Uniform1i(s->shadowMap, kShadowMapUnit);
        gl::ActiveTexture(GL_TEXTURE0 + kShadowMapUnit);
        gl::BindTexture(GL_TEXTURE_2D, shadowTexture_);
        gl::ActiveTexture(GL_TEXTURE0 + kMainTextureUnit);
      }
      if (state.texture.present) gl::BindTexture(GL_TEXTURE_2D, SampleTexture(state.texture));
      ApplyDepth(state.depth);
      ApplyBlend(state.blend);
      drawNothing(prepareVao_);
      DrawIndices(0, 3);
      break;
    }
    case GlPass::Shadow:
      // Keeps the current softness: it affects how the map is read, not how it is drawn.
      if (!EnsureShadowMap(shadowResolution, shadowSoft_)) return;
      BeginShadowPass();
      drawNothing(prepareVao_);
      DrawIndices(0, 3);
      EndShadowPass();
      break;
    case GlPass::Sky:
      BindTarget(state.target);
      gl::UseProgram(skyProgram_->id());
      ApplyDepth(GlDepth::TestLessEqual);
      ApplyBlend(GlBlend::Off);
      drawNothing(emptyVao_);
      gl::DrawArrays(GL_TRIANGLES, 0, 3);
      break;
    case GlPass::DrawList:
      BindTarget(state.target);
      // Set here because the draw list issues its own draw and does not go through drawNothing.
      gl::Viewport(0, 0, 0, 0);
      drawList_->Prepare(state, state.texture.present ? SampleTexture(state.texture) : 0);
      break;
    case GlPass::BloomBright:
    case GlPass::BloomBlur:
    case GlPass::Composite:
    case GlPass::VignetteOverFrame: post_->Prepare(state, sceneColor_, sceneDepth_, sceneWidth_, sceneHeight_); break;
  }
}

// Returns a small white texture of the given kind to stand in for real ones while preparing. One
// is made per kind and kept, so repeated states share it.
GLuint GlRenderBackend::SampleTexture(const GlTextureKind& kind) {
  // Every other field stays at its default, so the key differs only by the kind of texture.
  GlDrawState keyed;
  keyed.texture = kind;
  std::shared_ptr<Texture>& texture = sampleTextures_[keyed.Key()];
  if (!texture) {
    Bitmap image;
    // 4 is a power of two and 3 is not, so a kind with a power-of-two width only becomes 4 by 3. A
    // kind that is neither point-filtered nor mipmapped gets a single pixel.
    image.width = kind.potWidth ? 4 : 3;
    image.height = kind.potHeight ? 4 : 3;
    if (!kind.point && !kind.mipmapped) image.width = image.height = 1;
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height * 4, 255);
    texture = std::make_shared<Texture>();
    texture->name = "sample for preparing";
    texture->filter = kind.point ? TextureFilter::Point : TextureFilter::Bilinear;
    texture->wrap = kind.repeat ? TextureWrap::Repeat : TextureWrap::Clamp;
    texture->SetImage(std::move(image));
  }
  return resources_.Texture(texture);
}

// Copies the screen's pixels as RGBA, or returns nothing while the size is not positive. Rows come
// in GL's order, the lowest first. ReadPixels waits for the GPU to finish drawing, so this is
// costly within a frame.
std::optional<Bitmap> GlRenderBackend::ReadScreen() {
  if (screenWidth_ <= 0 || screenHeight_ <= 0) return std::nullopt;
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  // Reads from the same buffer that is drawn to, whether the context has a back buffer or only a
  // front one.
  GLint drawBuffer = GL_BACK;
  gl::GetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
  gl::ReadBuffer(static_cast<GLenum>(drawBuffer));
  // Rows are packed without padding, matching the size of width * height * 4 reserved below.
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  Bitmap image;
  image.width = screenWidth_;
  image.height = screenHeight_;
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  gl::ReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;  // the screen is opaque
  return image;
}

}  // namespace engine
