/*
 * Applies bloom, outline and vignette to the drawn 3D image and puts the result on the screen.
 * Apply is the path with a scene image: an optional bright pass and two blurs in small images,
 * then one composite into framebuffer 0. DrawOverFrame is the path for a frame already on the
 * screen and blends only a vignette over it. Prepare issues draws with the same states into an
 * empty viewport, ahead of the frames that need them. The paths share one vertex array, the
 * programs and the bloom images, note their states in log_ before drawing, and finish through
 * RestoreAfterPass once they have changed GL state.
 */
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

// The composite can read three images in one draw, so each has its own texture unit; the bloom
// passes read a single image through unit 0.
constexpr GLint kSceneUnit = 0;
constexpr GLint kDepthUnit = 1;
constexpr GLint kBloomUnit = 2;
constexpr int kBloomDivisor = 4;
// The glow's spread, in texels of the quarter-size bloom image (about 10 screen pixels).
constexpr float kBlurSigma = 2.4f;
// Sides of the polygons that bound the vignette's ring.
constexpr int kVignetteSegments = 16;

constexpr int kBloomBit = composite_bits::kBloom;
constexpr int kVignetteBit = composite_bits::kVignette;
constexpr int kOutlineBit = composite_bits::kOutline;
constexpr int kScaledBit = composite_bits::kScaled;
constexpr int kVariants = composite_bits::kCount;

void FullScreenTriangle() { gl::DrawArrays(GL_TRIANGLES, 0, 3); }

GlDrawState PassState(GlPass pass, int variant, GlBlend blend, GlTarget target) {
  return MakeDrawState(pass, variant, blend, GlDepth::Off, target);
}

// A Gaussian over texels -6…6 as the blur samples it: the centre, then three taps either side
// that each fall between two texels (n, n + 1) where linear filtering weighs them as the kernel
// does.
struct BlurTaps {
  glm::vec4 weights;  ///< centre, then each pair
  glm::vec3 offsets;  ///< of the pairs, in texels
};

// The total counts the centre once and the other texels twice, because each is mirrored, so the
// finished weights add up to 1 over all seven taps. For sigma 2.4 the kernel starts 1, 0.917,
// 0.707 and totals about 5.98, which makes the centre weight 0.167 and the first pair's 0.272.
// Sigma must not be zero.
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
    // The weighted mean of the two positions is the point where linear filtering splits the fetch
    // in the kernel's ratio: for 0.917 and 0.707 that is 1.435, so texel 2 counts for 43.5 percent
    // of the tap.
    taps.offsets[pair] = (static_cast<float>(n) * kernel[n] + static_cast<float>(n + 1) * kernel[n + 1]) / weight;
  }
  return taps;
}

// The taps as constants of the blur program, so that its compiler can fold them in.
std::string BlurDefines(const BlurTaps& taps) {
  auto number = [](float value) {
    char text[32];
    // to_chars adds no terminating zero, hence the string is cut at the returned end. A whole
    // value is written without a point, such as 2, which the GLSL vector constructors accept.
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

// The program must be in use already. The start stays between 0 and 0.792 (smoothness 0.5 gives
// 0.4), below the 1.0 where the shader's smoothstep ends; GLSL leaves smoothstep undefined when
// its edges meet.
void SetVignette(const GlProgram& p, const Vignette& vignette) {
  gl::Uniform2f(p.Uniform("uVignette"), std::clamp(vignette.intensity, 0.0f, 1.0f), VignetteStart(vignette));
  gl::Uniform3f(p.Uniform("uVignetteColor"), vignette.color.r, vignette.color.g, vignette.color.b);
}

// Null stands for both no profile and a bloom that changes nothing, so callers test one pointer.
// It points into the profile and is valid only as long as that is.
const Bloom* BloomOf(const PostProcessProfile* profile) {
  return profile && profile->bloom.ChangesImage() ? &profile->bloom : nullptr;
}
const Vignette* VignetteOf(const PostProcessProfile* profile) {
  return profile && profile->vignette.ChangesImage() ? &profile->vignette : nullptr;
}

}  // namespace

// Null when a program needed from the start does not build. The composite with all three effects
// is built here too, so a shader error in one of them shows up now and not in the middle of a
// frame; the other variants wait for their first use.
std::unique_ptr<GlPostProcess> GlPostProcess::Create(GlDrawStateLog& log) {
  std::unique_ptr<GlPostProcess> p(new GlPostProcess(log));
  p->bright_ = GlProgram::Build("bloom bright pass", gl_source::kFullScreenVertex, gl_source::kBrightPassFragment, "");
  p->blur_ = GlProgram::Build("bloom blur", gl_source::kFullScreenVertex, gl_source::kBlurFragment,
                              BlurDefines(GaussianTaps(kBlurSigma)));
  p->vignetteOverFrame_ = GlProgram::Build("vignette over the frame", gl_source::kVignetteRingVertex,
                                           gl_source::kCompositeFragment, "#define VIGNETTE\n#define OVER_FRAME\n");
  if (!p->bright_ || !p->blur_ || !p->vignetteOverFrame_ || !p->Composite(kBloomBit | kVignetteBit | kOutlineBit))
    return nullptr;
  gl::GenVertexArrays(1, &p->vao_);
  return p;
}

// Needs the GL context to be current. GL ignores names of 0, which the bloom framebuffers hold
// after a failed setup.
GlPostProcess::~GlPostProcess() {
  gl::DeleteVertexArrays(1, &vao_);
  gl::DeleteFramebuffers(2, bloomFramebuffers_);
  gl::DeleteTextures(2, bloomTextures_);
}

// Builds a variant at its first request and keeps it; the returned pointer stays owned by this
// object. A failure is remembered as well, so a variant that does not compile costs one attempt
// and not one per frame. Bloom and vignette on a scaled image, for example, is 1 + 2 + 8 = slot
// 11.
const GlProgram* GlPostProcess::Composite(int effects) {
  // The mask works because kVariants is a power of two; it keeps any number, even one read from a
  // list, within the arrays.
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

std::optional<ColorGrade> GlPostProcess::Grade(const PostProcessInputs& in) {
  if (!in.profile || !in.profile->colorAdjustments.ChangesImage()) return std::nullopt;
  return ColorGrade::Of(in.profile->colorAdjustments);
}

// Bloom and the outline read pixels around the one being drawn, which takes a finished image. The
// vignette depends only on the position on the screen, so it can do without.
bool GlPostProcess::NeedsSceneImage(const PostProcessInputs& in) { return in.outline || BloomOf(in.profile); }

bool GlPostProcess::EnsureBloomTargets(int width, int height) {
  // With an unchanged size this also repeats an earlier failure: the textures exist but the
  // framebuffer names are 0, so the answer is false without another attempt or log line each
  // frame.
  if (bloomTextures_[0] && width == bloomWidth_ && height == bloomHeight_) return bloomFramebuffers_[0] != 0;
  if (!bloomTextures_[0]) {
    gl::GenTextures(2, bloomTextures_);
    gl::GenFramebuffers(2, bloomFramebuffers_);
  }
  bool complete = true;
  for (int i = 0; i < 2; ++i) {
    gl::BindTexture(GL_TEXTURE_2D, bloomTextures_[i]);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The blur's taps lie between texels and need linear filtering to read both. Clamping keeps
    // the glow at one edge from bleeding in from the opposite one.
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

// A side of 1920 gives 480 and 1083 gives 270. A side under 4 would round to 0, which no
// framebuffer can be complete with, so it is raised to 1.
int GlPostProcess::BloomSide(int sceneSide) { return std::max(1, sceneSide / kBloomDivisor); }

// The caller must have bound the vertex array and switched off blending, depth and culling. On
// success the glow is in the first bloom image; the viewport and framebuffer are left on the bloom
// images for the caller to reset. On failure nothing is drawn and calls is unchanged.
bool GlPostProcess::DrawBloom(unsigned sceneColor, int sceneWidth, int sceneHeight, float threshold, int& calls) {
  const int bw = BloomSide(sceneWidth);
  const int bh = BloomSide(sceneHeight);
  if (!EnsureBloomTargets(bw, bh)) return false;
  gl::Viewport(0, 0, bw, bh);
  gl::BindFramebuffer(GL_FRAMEBUFFER, bloomFramebuffers_[0]);
  gl::UseProgram(bright_->id());
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindTexture(GL_TEXTURE_2D, sceneColor);
  gl::Uniform1i(bright_->Uniform("uSource"), 0);
  gl::Uniform2f(bright_->Uniform("uTexel"), 1.0f / static_cast<float>(sceneWidth),
                1.0f / static_cast<float>(sceneHeight));
  // A threshold of 1 would let nothing through from an image whose colours end at 1. Capped at
  // 0.999, full white still passes whole, since 0.001 / 0.001 is 1.
  gl::Uniform1f(bright_->Uniform("uThreshold"), std::clamp(threshold, 0.0f, 0.999f));
  log_.Note(PassState(GlPass::BloomBright, 0, GlBlend::Off, GlTarget::BloomImage));
  FullScreenTriangle();
  // Across into the second image, then down back into the first.
  gl::UseProgram(blur_->id());
  gl::Uniform1i(blur_->Uniform("uSource"), 0);
  const GLint step = blur_->Uniform("uStep");
  gl::BindFramebuffer(GL_FRAMEBUFFER, bloomFramebuffers_[1]);
  gl::BindTexture(GL_TEXTURE_2D, bloomTextures_[0]);
  gl::Uniform2f(step, 1.0f / static_cast<float>(bw), 0.0f);
  // One note covers both blur draws: the direction is only a uniform, so their states are equal.
  log_.Note(PassState(GlPass::BloomBlur, 0, GlBlend::Off, GlTarget::BloomImage));
  FullScreenTriangle();
  gl::BindFramebuffer(GL_FRAMEBUFFER, bloomFramebuffers_[0]);
  gl::BindTexture(GL_TEXTURE_2D, bloomTextures_[1]);
  gl::Uniform2f(step, 0.0f, 1.0f / static_cast<float>(bh));
  FullScreenTriangle();
  calls += 3;
  return true;
}

// A uniform that a variant leaves out has location -1 in GL, and setting that does nothing, so
// every variant goes through the same calls. Unit 0 is made active again at the end because the
// rest of this code binds its textures there.
void GlPostProcess::BindCompositeInputs(const GlProgram& c, unsigned sceneColor, unsigned sceneDepth, unsigned bloom) {
  gl::UseProgram(c.id());
  gl::ActiveTexture(GL_TEXTURE0 + kSceneUnit);
  gl::BindTexture(GL_TEXTURE_2D, sceneColor);
  gl::ActiveTexture(GL_TEXTURE0 + kDepthUnit);
  gl::BindTexture(GL_TEXTURE_2D, sceneDepth);
  gl::ActiveTexture(GL_TEXTURE0 + kBloomUnit);
  gl::BindTexture(GL_TEXTURE_2D, bloom);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::Uniform1i(c.Uniform("uScene"), kSceneUnit);
  gl::Uniform1i(c.Uniform("uDepth"), kDepthUnit);
  gl::Uniform1i(c.Uniform("uBloom"), kBloomUnit);
}

// Puts back blending, depth, culling and the vertex array only. Framebuffer, viewport, program and
// textures stay as the pass left them, so later drawing has to set its own.
void GlPostProcess::RestoreAfterPass() {
  ApplyBlend(GlBlend::Off);
  ApplyDepth(GlDepth::Write);
  gl::Enable(GL_CULL_FACE);
  gl::BindVertexArray(0);
}

// Returns the number of draws made: 1 for the composite alone, 4 with bloom.
int GlPostProcess::Apply(unsigned sceneColor, unsigned sceneDepth, int sceneWidth, int sceneHeight, int screenWidth,
                         int screenHeight, const PostProcessInputs& in) {
  int calls = 0;
  ApplyDepth(GlDepth::Off);
  ApplyBlend(GlBlend::Off);
  gl::Disable(GL_CULL_FACE);
  gl::BindVertexArray(vao_);
  const PostProcessProfile* profile = in.profile;
  const Bloom* bloom = BloomOf(profile);
  if (bloom && !DrawBloom(sceneColor, sceneWidth, sceneHeight, bloom->threshold, calls)) bloom = nullptr;
  const Vignette* vignette = VignetteOf(profile);
  const bool scaled = sceneWidth != screenWidth || sceneHeight != screenHeight;
  const int effects = (bloom ? kBloomBit : 0) | (vignette ? kVignetteBit : 0) | (in.outline ? kOutlineBit : 0) |
                      (scaled ? kScaledBit : 0);
  // Has to follow DrawBloom, which leaves its own framebuffer and a smaller viewport behind.
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl::Viewport(0, 0, screenWidth, screenHeight);
  int drawn = effects;
  const GlProgram* program = Composite(drawn);
  // Only the scaling bit survives, so 11 falls back to 8 and the picture still fits the screen.
  // The effect uniforms set further down are then absent from the program and have no effect.
  if (!program) program = Composite(drawn &= kScaledBit);  // without effects rather than without a picture
  if (!program) {
    RestoreAfterPass();
    return calls;
  }
  const GlProgram& c = *program;
  BindCompositeInputs(c, sceneColor, sceneDepth, bloom ? bloomTextures_[0] : sceneColor);
  gl::Uniform2f(c.Uniform("uSceneTexel"), 1.0f / static_cast<float>(sceneWidth),
                1.0f / static_cast<float>(sceneHeight));
  if (bloom) {
    // The scene's colours were graded as they were drawn; the glow added to them is scaled alike.
    const std::optional<ColorGrade> grade = Grade(in);
    const glm::vec3 glow = glm::vec3(bloom->tint) * bloom->intensity * (grade ? grade->scale : glm::vec3(1.0f));
    gl::Uniform3f(c.Uniform("uBloomColor"), glow.r, glow.g, glow.b);
  }
  if (vignette) SetVignette(c, *vignette);
  if (in.outline) {
    const Color& oc = in.outline->color;
    gl::Uniform4f(c.Uniform("uOutlineColor"), oc.r, oc.g, oc.b, oc.a);
    // The width is given in screen pixels and converted to scene texels: 2 pixels with a 960 wide
    // scene on a 1920 wide screen is 1 texel.
    gl::Uniform1f(c.Uniform("uOutlineWidth"),
                  std::max(in.outline->width, 0.5f) * static_cast<float>(sceneWidth) / static_cast<float>(screenWidth));
    // On a flat surface the jump is 0, and step(0, 0) is 1, so a threshold of 0 would paint the
    // outline over everything.
    gl::Uniform1f(c.Uniform("uOutlineThreshold"), std::max(in.outline->depthJump, 1e-3f));
    gl::Uniform3f(c.Uniform("uDepthParams"), in.depthParams.x, in.depthParams.y, in.depthParams.z);
  }
  log_.Note(PassState(GlPass::Composite, drawn, GlBlend::Off, GlTarget::Screen));
  FullScreenTriangle();
  ++calls;
  RestoreAfterPass();
  return calls;
}

// Shared by the real draw and by Prepare, so that both use the same GL state and the prepared one
// matches.
void GlPostProcess::SetUpOverFrame() {
  ApplyDepth(GlDepth::Off);
  ApplyBlend(GlBlend::OverFrame);
  gl::Disable(GL_CULL_FACE);
  gl::BindVertexArray(vao_);
  gl::UseProgram(vignetteOverFrame_->id());
}

// Returns 0 before touching any GL state when there is no vignette to draw.
int GlPostProcess::DrawOverFrame(int screenWidth, int screenHeight, const PostProcessInputs& in) {
  const Vignette* vignette = VignetteOf(in.profile);
  if (!vignette) return 0;
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl::Viewport(0, 0, screenWidth, screenHeight);
  SetUpOverFrame();
  const GlProgram& p = *vignetteOverFrame_;
  SetVignette(p, *vignette);
  // Inner corners on the circle where the falloff starts (so the polygon lies within it), outer
  // ones far enough out that the polygon holds the screen's corners.
  const float toCorner = std::sqrt(2.0f);
  // In clip space a corner is √2 from the middle whatever the screen's shape. With 16 sides the
  // half angle is 11.25 degrees and the outer radius about 1.442, which puts the middle of each
  // side at √2. A start of 0.4 gives an inner radius of 0.566.
  const float halfAngle = 3.14159265f / static_cast<float>(kVignetteSegments);
  gl::Uniform2f(p.Uniform("uRingRadii"), toCorner * VignetteStart(*vignette), toCorner / std::cos(halfAngle));
  gl::Uniform1i(p.Uniform("uSegments"), kVignetteSegments);
  log_.Note(PassState(GlPass::VignetteOverFrame, 0, GlBlend::OverFrame, GlTarget::Screen));
  // Two triangles for each segment, 96 vertices in all.
  gl::DrawArrays(GL_TRIANGLES, 0, kVignetteSegments * 6);
  RestoreAfterPass();
  return 1;
}

// The empty viewport means no pixel changes, while the draw still goes to the driver with the
// state it has to build for. A state whose program or images are unavailable is skipped and not
// noted, and passes of other kinds are ignored. The viewport stays at 0 by 0 after a prepared
// draw, so the next real one must set its own.
void GlPostProcess::Prepare(const GlDrawState& state, unsigned sceneColor, unsigned sceneDepth, int sceneWidth,
                            int sceneHeight) {
  gl::BindVertexArray(vao_);
  gl::Disable(GL_CULL_FACE);
  switch (state.pass) {
    case GlPass::BloomBright:
    case GlPass::BloomBlur: {
      if (!EnsureBloomTargets(BloomSide(sceneWidth), BloomSide(sceneHeight))) break;
      ApplyDepth(GlDepth::Off);
      ApplyBlend(GlBlend::Off);
      gl::BindFramebuffer(GL_FRAMEBUFFER, bloomFramebuffers_[0]);
      const GlProgram& p = state.pass == GlPass::BloomBright ? *bright_ : *blur_;
      gl::UseProgram(p.id());
      gl::ActiveTexture(GL_TEXTURE0);
      // The blur draws into the first image here, so it samples the second; GL leaves reading the
      // image being drawn into undefined.
      gl::BindTexture(GL_TEXTURE_2D, state.pass == GlPass::BloomBright ? sceneColor : bloomTextures_[1]);
      gl::Uniform1i(p.Uniform("uSource"), 0);
      gl::Viewport(0, 0, 0, 0);
      log_.Note(state);
      FullScreenTriangle();
      break;
    }
    case GlPass::Composite: {
      const GlProgram* program = Composite(state.variant);
      if (!program) break;
      const bool bloom =
          (state.variant & kBloomBit) && EnsureBloomTargets(BloomSide(sceneWidth), BloomSide(sceneHeight));
      ApplyDepth(GlDepth::Off);
      ApplyBlend(GlBlend::Off);
      // Bound after EnsureBloomTargets, which leaves a bloom framebuffer bound when it makes the
      // images.
      gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
      BindCompositeInputs(*program, sceneColor, sceneDepth, bloom ? bloomTextures_[0] : sceneColor);
      gl::Viewport(0, 0, 0, 0);
      log_.Note(state);
      FullScreenTriangle();
      break;
    }
    case GlPass::VignetteOverFrame:
      gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
      SetUpOverFrame();
      gl::Viewport(0, 0, 0, 0);
      log_.Note(state);
      gl::DrawArrays(GL_TRIANGLES, 0, kVignetteSegments * 6);
      break;
    default: break;
  }
  RestoreAfterPass();
}

}  // namespace engine
