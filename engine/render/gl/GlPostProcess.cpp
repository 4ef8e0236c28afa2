#include "engine/render/gl/GlPostProcess.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Log.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RendererFeature.h"
#include "engine/render/gl/GlOverlayShaders.h"

namespace engine {
namespace {

constexpr GLint kSceneUnit = 0;
constexpr GLint kDepthUnit = 1;
constexpr GLint kBloomUnit = 2;
constexpr int kBloomDivisor = 4;
// The glow's spread, in texels of the quarter-size bloom image (about 10 screen pixels).
constexpr float kBlurSigma = 2.4f;

// Composite variants.
constexpr int kBloomBit = 1;
constexpr int kVignetteBit = 2;
constexpr int kOutlineBit = 4;
constexpr int kScaledBit = 8;
constexpr int kVariants = 16;

void FullScreenTriangle() { gl::DrawArrays(GL_TRIANGLES, 0, 3); }

// A Gaussian over texels -6…6 as the blur samples it: the centre, then three taps either side
// that each fall between two texels (n, n + 1) where linear filtering weighs them as the kernel
// does.
struct BlurTaps {
  glm::vec4 weights;  ///< centre, then each pair
  glm::vec3 offsets;  ///< of the pairs, in texels
};

BlurTaps GaussianTaps(float sigma) {
  float kernel[7];
  float total = 0.0f;
  for (int i = 0; i < 7; ++i) {
    kernel[i] = std::exp(-static_cast<float>(i * i) / (2.0f * sigma * sigma));
    total += i == 0 ? kernel[i] : 2.0f * kernel[i];
  }
  BlurTaps taps;
  taps.weights[0] = kernel[0] / total;
  for (int pair = 0; pair < 3; ++pair) {
    const int n = 1 + 2 * pair;
    const float weight = kernel[n] + kernel[n + 1];
    taps.weights[pair + 1] = weight / total;
    taps.offsets[pair] = (static_cast<float>(n) * kernel[n] + static_cast<float>(n + 1) * kernel[n + 1]) / weight;
  }
  return taps;
}

// The taps as constants of the blur program, so that its compiler can fold them in.
std::string BlurDefines(const BlurTaps& taps) {
  auto number = [](float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;  // whatever the locale
    return std::string(text, end);
  };
  const glm::vec4& w = taps.weights;
  const glm::vec3& o = taps.offsets;
  return "#define BLUR_WEIGHTS vec4(" + number(w.x) + ", " + number(w.y) + ", " + number(w.z) + ", " + number(w.w) +
         ")\n#define BLUR_OFFSETS vec3(" + number(o.x) + ", " + number(o.y) + ", " + number(o.z) + ")\n";
}

// Where the vignette's falloff starts, as a share of the distance from the middle to a corner.
float VignetteStart(const Vignette& vignette) { return (1.0f - std::clamp(vignette.smoothness, 0.01f, 1.0f)) * 0.8f; }

void SetVignette(const GlProgram& p, const Vignette& vignette) {
  gl::Uniform2f(p.Uniform("uVignette"), std::clamp(vignette.intensity, 0.0f, 1.0f), VignetteStart(vignette));
  gl::Uniform3f(p.Uniform("uVignetteColor"), vignette.color.r, vignette.color.g, vignette.color.b);
}

const Bloom* BloomOf(const PostProcessProfile* profile) {
  return profile && profile->bloom.ChangesImage() ? &profile->bloom : nullptr;
}
const Vignette* VignetteOf(const PostProcessProfile* profile) {
  return profile && profile->vignette.ChangesImage() ? &profile->vignette : nullptr;
}

}  // namespace

std::unique_ptr<GlPostProcess> GlPostProcess::Create() {
  std::unique_ptr<GlPostProcess> p(new GlPostProcess());
  p->bright_ = GlProgram::Build("bloom bright pass", gl_source::kFullScreenVertex, gl_source::kBrightPassFragment, "");
  p->blur_ = GlProgram::Build("bloom blur", gl_source::kFullScreenVertex, gl_source::kBlurFragment,
                              BlurDefines(GaussianTaps(kBlurSigma)));
  if (!p->bright_ || !p->blur_ || !p->Composite(kBloomBit | kVignetteBit | kOutlineBit)) return nullptr;
  gl::GenVertexArrays(1, &p->vao_);
  return p;
}

GlPostProcess::~GlPostProcess() {
  gl::DeleteVertexArrays(1, &vao_);
  gl::DeleteFramebuffers(2, bloomFramebuffers_);
  gl::DeleteTextures(2, bloomTextures_);
}

const GlProgram* GlPostProcess::Composite(int effects) {
  const int index = effects & (kVariants - 1);
  std::unique_ptr<GlProgram>& slot = composites_[index];
  if (!slot && !compositeFailed_[index]) {
    std::string defines;
    if (effects & kBloomBit) defines += "#define BLOOM\n";
    if (effects & kVignetteBit) defines += "#define VIGNETTE\n";
    if (effects & kOutlineBit) defines += "#define OUTLINE\n";
    if (effects & kScaledBit) defines += "#define SCALED\n";
    slot = GlProgram::Build("post composite " + std::to_string(index), gl_source::kFullScreenVertex,
                            gl_source::kCompositeFragment, defines);
    compositeFailed_[index] = !slot;
  }
  return slot.get();
}

bool GlPostProcess::Changes(const PostProcessInputs& in) {
  if (in.outline) return true;
  if (!in.profile) return false;
  const auto effects = in.profile->components();
  return std::any_of(effects.begin(), effects.end(), [](const PostProcessEffect* e) { return e->ChangesImage(); });
}

std::optional<FrameEffects> GlPostProcess::ShaderEffects(const PostProcessInputs& in, bool withVignette, int width,
                                                         int height) {
  const bool grade = in.profile && in.profile->colorAdjustments.ChangesImage();
  const Vignette* vignette = withVignette ? VignetteOf(in.profile) : nullptr;
  if (!grade && !vignette) return std::nullopt;
  FrameEffects effects;
  if (grade) effects.grade = ColorGrade::Of(in.profile->colorAdjustments);
  if (vignette) {
    effects.vignetteIntensity = std::clamp(vignette->intensity, 0.0f, 1.0f);
    effects.vignetteStart = VignetteStart(*vignette);
    effects.vignetteColor = glm::vec3(vignette->color);
  }
  effects.targetSize = {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
  return effects;
}

bool GlPostProcess::NeedsSceneImage(const PostProcessInputs& in) { return in.outline || BloomOf(in.profile); }

bool GlPostProcess::EnsureBloomTargets(int width, int height) {
  if (bloomTextures_[0] && width == bloomWidth_ && height == bloomHeight_) return bloomFramebuffers_[0] != 0;
  if (!bloomTextures_[0]) {
    gl::GenTextures(2, bloomTextures_);
    gl::GenFramebuffers(2, bloomFramebuffers_);
  }
  bool complete = true;
  for (int i = 0; i < 2; ++i) {
    gl::BindTexture(GL_TEXTURE_2D, bloomTextures_[i]);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::BindFramebuffer(GL_FRAMEBUFFER, bloomFramebuffers_[i]);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, bloomTextures_[i], 0);
    complete = complete && gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  bloomWidth_ = width;
  bloomHeight_ = height;
  if (!complete) {
    Log::Error("The bloom images cannot be made on this GPU; drawing without bloom");
    gl::DeleteFramebuffers(2, bloomFramebuffers_);
    bloomFramebuffers_[0] = bloomFramebuffers_[1] = 0;
  }
  return complete;
}

bool GlPostProcess::DrawBloom(unsigned sceneColor, int sceneWidth, int sceneHeight, float threshold, int& calls) {
  const int bw = std::max(1, sceneWidth / kBloomDivisor);
  const int bh = std::max(1, sceneHeight / kBloomDivisor);
  if (!EnsureBloomTargets(bw, bh)) return false;
  gl::Viewport(0, 0, bw, bh);
  gl::BindFramebuffer(GL_FRAMEBUFFER, bloomFramebuffers_[0]);
  gl::UseProgram(bright_->id());
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindTexture(GL_TEXTURE_2D, sceneColor);
  gl::Uniform1i(bright_->Uniform("uSource"), 0);
  gl::Uniform2f(bright_->Uniform("uTexel"), 1.0f / static_cast<float>(sceneWidth),
                1.0f / static_cast<float>(sceneHeight));
  gl::Uniform1f(bright_->Uniform("uThreshold"), std::clamp(threshold, 0.0f, 0.999f));
  FullScreenTriangle();
  // Across into the second image, then down back into the first.
  gl::UseProgram(blur_->id());
  gl::Uniform1i(blur_->Uniform("uSource"), 0);
  const GLint step = blur_->Uniform("uStep");
  gl::BindFramebuffer(GL_FRAMEBUFFER, bloomFramebuffers_[1]);
  gl::BindTexture(GL_TEXTURE_2D, bloomTextures_[0]);
  gl::Uniform2f(step, 1.0f / static_cast<float>(bw), 0.0f);
  FullScreenTriangle();
  gl::BindFramebuffer(GL_FRAMEBUFFER, bloomFramebuffers_[0]);
  gl::BindTexture(GL_TEXTURE_2D, bloomTextures_[1]);
  gl::Uniform2f(step, 0.0f, 1.0f / static_cast<float>(bh));
  FullScreenTriangle();
  calls += 3;
  return true;
}

int GlPostProcess::Apply(unsigned sceneColor, unsigned sceneDepth, int sceneWidth, int sceneHeight, unsigned target,
                         int screenWidth, int screenHeight, const PostProcessInputs& in) {
  int calls = 0;
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_BLEND);
  gl::Disable(GL_CULL_FACE);
  gl::BindVertexArray(vao_);
  const PostProcessProfile* profile = in.profile;
  const Bloom* bloom = BloomOf(profile);
  if (bloom && !DrawBloom(sceneColor, sceneWidth, sceneHeight, bloom->threshold, calls)) bloom = nullptr;
  const Vignette* vignette = VignetteOf(profile);
  const bool scaled = sceneWidth != screenWidth || sceneHeight != screenHeight;
  const int effects = (bloom ? kBloomBit : 0) | (vignette ? kVignetteBit : 0) | (in.outline ? kOutlineBit : 0) |
                      (scaled ? kScaledBit : 0);
  gl::BindFramebuffer(GL_FRAMEBUFFER, target);
  gl::Viewport(0, 0, screenWidth, screenHeight);
  const GlProgram* program = Composite(effects);
  if (!program) program = Composite(effects & kScaledBit);  // without effects rather than without a picture
  if (!program) return calls;
  const GlProgram& c = *program;
  gl::UseProgram(c.id());
  gl::ActiveTexture(GL_TEXTURE0 + kSceneUnit);
  gl::BindTexture(GL_TEXTURE_2D, sceneColor);
  gl::ActiveTexture(GL_TEXTURE0 + kDepthUnit);
  gl::BindTexture(GL_TEXTURE_2D, sceneDepth);
  gl::ActiveTexture(GL_TEXTURE0 + kBloomUnit);
  gl::BindTexture(GL_TEXTURE_2D, bloom ? bloomTextures_[0] : sceneColor);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::Uniform1i(c.Uniform("uScene"), kSceneUnit);
  gl::Uniform1i(c.Uniform("uDepth"), kDepthUnit);
  gl::Uniform1i(c.Uniform("uBloom"), kBloomUnit);
  gl::Uniform2f(c.Uniform("uSceneTexel"), 1.0f / static_cast<float>(sceneWidth),
                1.0f / static_cast<float>(sceneHeight));
  if (bloom) {
    // The scene's colours were graded as they were drawn; the glow added to them is scaled alike.
    const std::optional<FrameEffects> drawn = ShaderEffects(in, false, sceneWidth, sceneHeight);
    const glm::vec3 glow = glm::vec3(bloom->tint) * bloom->intensity * (drawn ? drawn->grade.scale : glm::vec3(1.0f));
    gl::Uniform3f(c.Uniform("uBloomColor"), glow.r, glow.g, glow.b);
  }
  if (vignette) SetVignette(c, *vignette);
  if (in.outline) {
    const Color& oc = in.outline->color;
    gl::Uniform4f(c.Uniform("uOutlineColor"), oc.r, oc.g, oc.b, oc.a);
    gl::Uniform1f(c.Uniform("uOutlineWidth"),
                  std::max(in.outline->width, 0.5f) * static_cast<float>(sceneWidth) / static_cast<float>(screenWidth));
    gl::Uniform1f(c.Uniform("uOutlineThreshold"), std::max(in.outline->depthJump, 1e-3f));
    gl::Uniform3f(c.Uniform("uDepthParams"), in.depthParams.x, in.depthParams.y, in.depthParams.z);
  }
  FullScreenTriangle();
  ++calls;
  gl::Enable(GL_DEPTH_TEST);
  gl::Enable(GL_CULL_FACE);
  gl::BindVertexArray(0);
  return calls;
}

}  // namespace engine
