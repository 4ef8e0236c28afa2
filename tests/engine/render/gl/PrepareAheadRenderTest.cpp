// Draw states prepared ahead: a renderer given the states another one drew a scene with prepares
// every one of them, each with the GL state the driver saw when the scene drew it (else the driver
// would build another program in the frame after all), so that drawing the scene then builds
// nothing new; and the frames drawn while it prepares look as they would without.

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RendererFeature.h"
#include "engine/render/gl/GlDrawState.h"
#include "tests/engine/render/GlUiFixture.h"

namespace render_test {
namespace {

using namespace engine;

// What the driver builds a draw's program from, read back from GL: every piece that tells two
// set-ups apart, none that differs between two renderers drawing the same way (object names,
// sizes of images, uniform values other than samplers).
class DriverView {
 public:
  DriverView() {
    Load(isEnabled_, "glIsEnabled");
    Load(getFloatv_, "glGetFloatv");
    Load(getTexParameteriv_, "glGetTexParameteriv");
    Load(getTexLevelParameteriv_, "glGetTexLevelParameteriv");
    Load(getAttachment_, "glGetFramebufferAttachmentParameteriv");
    Load(getActiveUniform_, "glGetActiveUniform");
    Load(getUniformiv_, "glGetUniformiv");
    Load(getVertexAttribiv_, "glGetVertexAttribiv");
  }

  // Blend factors, the depth function and polygon offsets count only where they are switched on.
  std::string Describe() const {
    std::string text = "blend";
    if (isEnabled_(GL_BLEND))
      text += Ints({GL_BLEND_SRC_RGB, GL_BLEND_DST_RGB, GL_BLEND_SRC_ALPHA, GL_BLEND_DST_ALPHA});
    GLint mask[4] = {};
    gl::GetIntegerv(GL_COLOR_WRITEMASK, mask);
    text += " | mask " + std::to_string(mask[0]) + std::to_string(mask[1]) + std::to_string(mask[2]) +
            std::to_string(mask[3]);
    text += " | depth";
    if (isEnabled_(GL_DEPTH_TEST)) text += Ints({GL_DEPTH_FUNC, GL_DEPTH_WRITEMASK});
    text += " | offset";
    if (isEnabled_(GL_POLYGON_OFFSET_FILL)) {
      GLfloat factor = 0.0f, units = 0.0f;
      getFloatv_(GL_POLYGON_OFFSET_FACTOR, &factor);
      getFloatv_(GL_POLYGON_OFFSET_UNITS, &units);
      text += " " + std::to_string(factor) + " " + std::to_string(units);
    }
    text += " | target " + Target();
    text += " | vertices" + Vertices();
    text += " | program" + Program();
    return text;
  }

 private:
  template <class F>
  static void Load(F& f, const char* name) {
    f = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
    ASSERT_NE(f, nullptr) << name;
  }

  static std::string Ints(std::initializer_list<GLenum> names) {
    std::string text;
    for (GLenum name : names) {
      GLint value = 0;
      gl::GetIntegerv(name, &value);
      text += " " + std::to_string(value);
    }
    return text;
  }

  std::string Target() const {
    GLint framebuffer = 0;
    gl::GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    if (framebuffer == 0) return "screen";
    std::string text;
    for (GLenum attachment : {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT}) {
      GLint type = 0;
      getAttachment_(GL_DRAW_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
      text += " " + std::to_string(type);
      if (type == GL_NONE) continue;
      for (GLenum size : {GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                          GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE}) {
        GLint value = 0;
        getAttachment_(GL_DRAW_FRAMEBUFFER, attachment, size, &value);
        text += "/" + std::to_string(value);
      }
    }
    return text;
  }

  std::string Vertices() const {
    std::string text;
    for (GLuint attribute = 0; attribute < 4; ++attribute) {
      GLint enabled = 0;
      getVertexAttribiv_(attribute, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
      text += " " + std::to_string(enabled);
      if (!enabled) continue;
      for (GLenum name : {GL_VERTEX_ATTRIB_ARRAY_SIZE, GL_VERTEX_ATTRIB_ARRAY_TYPE, GL_VERTEX_ATTRIB_ARRAY_STRIDE}) {
        GLint value = 0;
        getVertexAttribiv_(attribute, name, &value);
        text += "/" + std::to_string(value);
      }
    }
    return text;
  }

  // The active uniforms by name; for samplers, the unit and the kind of texture bound there.
  std::string Program() const {
    GLint program = 0;
    gl::GetIntegerv(GL_CURRENT_PROGRAM, &program);
    GLint count = 0;
    gl::GetProgramiv(static_cast<GLuint>(program), GL_ACTIVE_UNIFORMS, &count);
    std::vector<std::string> uniforms;
    for (GLint i = 0; i < count; ++i) {
      char name[128] = {};
      GLint size = 0;
      GLenum type = 0;
      getActiveUniform_(static_cast<GLuint>(program), static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
      std::string entry = name;
      if (type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_SHADOW) {
        GLint unit = 0;
        getUniformiv_(static_cast<GLuint>(program), gl::GetUniformLocation(static_cast<GLuint>(program), name), &unit);
        entry += "@" + std::to_string(unit) + TextureAt(unit);
      }
      uniforms.push_back(entry);
    }
    std::sort(uniforms.begin(), uniforms.end());
    std::string text;
    for (const std::string& uniform : uniforms) text += " " + uniform;
    return text;
  }

  std::string TextureAt(GLint unit) const {
    GLint active = 0;
    gl::GetIntegerv(GL_ACTIVE_TEXTURE, &active);
    gl::ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    GLint bound = 0;
    gl::GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    std::string text = bound ? "" : "(none)";
    if (bound) {
      GLint values[7] = {};
      const GLenum names[] = {GL_TEXTURE_MIN_FILTER,   GL_TEXTURE_MAG_FILTER,   GL_TEXTURE_WRAP_S,   GL_TEXTURE_WRAP_T,
                              GL_TEXTURE_COMPARE_MODE, GL_TEXTURE_COMPARE_FUNC, GL_TEXTURE_MAX_LEVEL};
      for (int i = 0; i < 7; ++i) getTexParameteriv_(GL_TEXTURE_2D, names[i], &values[i]);
      GLint width = 0, height = 0, format = 0;
      getTexLevelParameteriv_(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
      getTexLevelParameteriv_(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
      getTexLevelParameteriv_(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
      GLint below = 0;  // whether the texture has smaller copies
      getTexLevelParameteriv_(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &below);
      auto pot = [](GLint n) { return n > 0 && (n & (n - 1)) == 0; };
      text = "(";
      for (int i = 0; i < 6; ++i) text += std::to_string(values[i]) + ",";
      text += std::to_string(values[6] > 0 && below > 0) + "," + std::to_string(pot(width)) +
              std::to_string(pot(height)) + "," + std::to_string(format) + ")";
    }
    gl::ActiveTexture(static_cast<GLenum>(active));
    return text;
  }

  PFNGLISENABLEDPROC isEnabled_ = nullptr;
  PFNGLGETFLOATVPROC getFloatv_ = nullptr;
  PFNGLGETTEXPARAMETERIVPROC getTexParameteriv_ = nullptr;
  PFNGLGETTEXLEVELPARAMETERIVPROC getTexLevelParameteriv_ = nullptr;
  PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC getAttachment_ = nullptr;
  PFNGLGETACTIVEUNIFORMPROC getActiveUniform_ = nullptr;
  PFNGLGETUNIFORMIVPROC getUniformiv_ = nullptr;
  PFNGLGETVERTEXATTRIBIVPROC getVertexAttribiv_ = nullptr;
};

class PrepareAheadRenderTest : public GlUiFixture {
 protected:
  GlRenderBackend& backend() { return static_cast<GlRenderBackend&>(render->backend()); }

  /// A fresh renderer, as at start-up, that notes what the driver sees at each first draw.
  void NewBackend() {
    render->SetBackend(GlRenderBackend::Create());
    ASSERT_NE(dynamic_cast<GlRenderBackend*>(&render->backend()), nullptr);
    if (!driver_) driver_.emplace();  // with the window's GL at hand
    seen_.clear();
    backend().drawStates().onFirstDraw = [this](const GlDrawState& state) {
      seen_[DrawStateName(state)] = driver_->Describe();
    };
  }

  /// Something of every kind the renderer draws: a sky, fog, a sun's shadows, lit, glossy, unlit,
  /// see-through and textured surfaces, particles blended both ways, text and plain UI, and the
  /// image effects.
  void BuildScene(bool withParticles) {
    root_ = &GameObject::Create("scene");
    Camera& camera = MakeCamera({0.0f, 2.0f, -8.0f}, {0.0f, 0.0f, 0.0f});
    camera.transform().SetParent(&root_->transform());
    camera.clearFlags = CameraClearFlags::Skybox;
    auto sky = std::make_shared<Material>();
    sky->shader = MaterialShader::GradientSky;
    render->settings.skybox = sky;
    render->settings.fog = true;
    sun_ = &MakeSun({0.3f, -1.0f, 0.5f}, LightShadows::Soft);
    auto add = [&](PrimitiveType shape, glm::vec3 at, std::shared_ptr<Material> material) {
      MakeShape(shape, at, glm::vec3(1.0f), std::move(material)).transform().SetParent(&root_->transform());
    };
    add(PrimitiveType::Plane, {0.0f, -0.5f, 0.0f}, Lit({0.6f, 0.6f, 0.6f, 1.0f}));
    add(PrimitiveType::Cube, {-2.0f, 0.0f, 0.0f}, Lit({0.8f, 0.2f, 0.2f, 1.0f}));
    auto glossy = Lit({0.2f, 0.3f, 0.9f, 1.0f});
    glossy->specularColor = {0.5f, 0.5f, 0.5f, 1.0f};
    add(PrimitiveType::Sphere, {0.0f, 0.0f, 0.0f}, glossy);
    auto unlit = Lit({0.9f, 0.9f, 0.1f, 1.0f});
    unlit->shader = MaterialShader::Unlit;
    add(PrimitiveType::Cube, {2.0f, 0.0f, 0.0f}, unlit);
    auto glass = Lit({0.2f, 0.9f, 0.3f, 0.5f});
    glass->surfaceType = SurfaceType::Transparent;
    add(PrimitiveType::Cube, {0.0f, 0.5f, -2.0f}, glass);
    auto checker = Lit({1.0f, 1.0f, 1.0f, 1.0f});
    checker->mainTexture = std::make_shared<Texture>();
    checker->mainTexture->SetImage(Paint(8, 8, [](int x, int y) {
      return (x + y) % 2 ? Color(1.0f, 1.0f, 1.0f, 1.0f) : Color(0.1f, 0.1f, 0.1f, 1.0f);
    }));
    add(PrimitiveType::Cube, {0.0f, 1.5f, 1.0f}, checker);
    if (withParticles) {
      for (bool additive : {true, false}) {
        auto& p = GameObject::Create("sparks", &root_->transform()).AddComponent<ParticleSystem>();
        p.transform().SetPosition({additive ? -1.0f : 1.0f, 1.0f, -1.0f});
        p.bursts = {{0.0f, 20}};
        p.startLifetimeMin = p.startLifetimeMax = 100.0f;
        p.startSizeMin = p.startSizeMax = 0.3f;
        p.additive = additive;
      }
    }
    Label("Ready", 60.0f, {600.0f, 120.0f}, {0.5f, 0.8f});
    ImageAt({200.0f, 200.0f}, {0.5f, 0.2f}, {0.2f, 0.4f, 0.8f, 1.0f});
    volume_ = &GameObject::Create("volume", &root_->transform()).AddComponent<PostProcessVolume>();
    for (PostProcessEffect* effect : volume_->profile.components()) effect->active = false;
    volume_->profile.vignette.active = true;
    volume_->profile.colorAdjustments.active = true;
    volume_->profile.colorAdjustments.contrast = 20.0f;
  }

  /// The scene as the game's high and low quality and with bloom and the outline draw it.
  std::vector<Bitmap> DrawEachLook() {
    std::vector<Bitmap> frames;
    frames.push_back(Frame("high"));
    render->pipeline->renderScale = 0.7f;
    sun_->shadows = LightShadows::None;
    volume_->profile.vignette.active = false;
    volume_->profile.colorAdjustments.active = false;
    frames.push_back(Frame("low"));
    render->pipeline->renderScale = 1.0f;
    sun_->shadows = LightShadows::Soft;
    volume_->profile.vignette.active = true;
    volume_->profile.bloom.active = true;
    volume_->profile.bloom.threshold = 0.5f;
    render->pipeline->rendererData->Get<OutlineFeature>()->isActive = true;
    frames.push_back(Frame("effects"));
    // Back to the first look, for the next renderer.
    volume_->profile.bloom.active = false;
    volume_->profile.colorAdjustments.active = true;
    render->pipeline->rendererData->Get<OutlineFeature>()->isActive = false;
    return frames;
  }

  void ShowScene(bool shown) {
    root_->SetActive(shown);
    canvas->gameObject().SetActive(shown);
  }

  std::optional<DriverView> driver_;
  std::map<std::string, std::string> seen_;  ///< name of each state drawn: what the driver saw first
  GameObject* root_ = nullptr;
  Light* sun_ = nullptr;
  PostProcessVolume* volume_ = nullptr;
};

TEST_F(PrepareAheadRenderTest, PreparedStatesAreSetUpAsTheFramesDrawThemAndLeaveNothingToBuild) {
  NewBackend();
  BuildScene(true);
  DrawEachLook();
  const std::vector<std::string> used = backend().DrawStatesUsed();
  const std::map<std::string, std::string> drawn = seen_;
  std::set<GlPass> passes;
  for (const std::string& name : used) passes.insert(ParseDrawState(name)->pass);
  ASSERT_EQ(passes.size(), 8u) << "the scene draws with every pass";

  NewBackend();
  ShowScene(false);  // frames while it prepares draw nothing of their own
  std::vector<std::string> list = used;
  list.push_back("surface:sparkly off write screen none");
  LogCapture log;
  backend().PrepareAhead(list, {});
  EXPECT_TRUE(log.Contains("unknown to the renderer", LogLevel::Warning)) << log.Text();
  for (int frame = 0; frame < 1000 && backend().preparingAhead(); ++frame) Step();
  ASSERT_FALSE(backend().preparingAhead());
  EXPECT_TRUE(log.Contains("Prepared " + std::to_string(list.size() - 1) + " draw states")) << log.Text();
  for (const std::string& name : used) {
    ASSERT_TRUE(seen_.contains(name)) << "not prepared: " << name;
    EXPECT_EQ(seen_.at(name), drawn.at(name)) << name;
  }

  ShowScene(true);
  backend().drawStates().TakeNewInFrames();
  DrawEachLook();
  std::string built;
  for (const GlDrawState& state : backend().drawStates().TakeNewInFrames()) built += "\n  " + DrawStateName(state);
  EXPECT_EQ(built, "") << "states the frames built although they were prepared";
  EXPECT_FALSE(log.Contains("not in the list")) << log.Text();
}

TEST_F(PrepareAheadRenderTest, FramesDrawnWhilePreparingLookAsWithout) {
  NewBackend();
  BuildScene(false);
  const std::vector<Bitmap> plain = DrawEachLook();
  const std::vector<std::string> used = backend().DrawStatesUsed();

  NewBackend();
  LogCapture log;
  backend().PrepareAhead(used, {});
  Frame("first");  // preparing starts with the frame after
  ASSERT_TRUE(backend().preparingAhead());
  // Each look's frame while states are still being prepared.
  const std::vector<Bitmap> preparing = DrawEachLook();
  for (std::size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(preparing[i].pixels, plain[i].pixels) << "look " << i;
  }
}

// The driver takes many milliseconds to build a mesh's program: one frame builds one at most.
TEST_F(PrepareAheadRenderTest, NoFrameBuildsTwoMeshPrograms) {
  using namespace surface_bits;
  std::vector<std::string> list;
  for (int variant : {0, kUnlit, kGlossy, kGraded}) {
    list.push_back(DrawStateName(
        MakeDrawState(GlPass::Surface, variant | (1 << kLightShift), GlBlend::Off, GlDepth::Write, GlTarget::Screen)));
  }
  NewBackend();
  backend().PrepareAhead(list, {});
  std::size_t before = 0;
  for (int frame = 0; frame < 1000 && backend().preparingAhead(); ++frame) {
    Step();
    EXPECT_LE(seen_.size(), before + 1) << "frame " << frame;
    before = seen_.size();
  }
  EXPECT_FALSE(backend().preparingAhead());
  EXPECT_EQ(seen_.size(), list.size());
}

}  // namespace
}  // namespace render_test
