#include "engine/render/gl/GlPostProcess.h"

#include <algorithm>
#include <cmath>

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
constexpr int kBlurRounds = 2;

void FullScreenTriangle() { gl::DrawArrays(GL_TRIANGLES, 0, 3); }

}  // namespace

std::unique_ptr<GlPostProcess> GlPostProcess::Create() {
  std::unique_ptr<GlPostProcess> p(new GlPostProcess());
  p->bright_ = GlProgram::Build("bloom bright pass", gl_source::kFullScreenVertex, gl_source::kBrightPassFragment, "");
  p->blur_ = GlProgram::Build("bloom blur", gl_source::kFullScreenVertex, gl_source::kBlurFragment, "");
  p->composite_ = GlProgram::Build("post composite", gl_source::kFullScreenVertex, gl_source::kCompositeFragment, "");
  if (!p->bright_ || !p->blur_ || !p->composite_) return nullptr;
  gl::GenVertexArrays(1, &p->vao_);
  return p;
}

GlPostProcess::~GlPostProcess() {
  gl::DeleteVertexArrays(1, &vao_);
  gl::DeleteFramebuffers(2, bloomFramebuffers_);
  gl::DeleteTextures(2, bloomTextures_);
}

bool GlPostProcess::Changes(const PostProcessInputs& in) {
  if (in.outline) return true;
  if (!in.profile) return false;
  const auto effects = in.profile->components();
  return std::any_of(effects.begin(), effects.end(), [](const PostProcessEffect* e) { return e->active; });
}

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

int GlPostProcess::Apply(unsigned sceneColor, unsigned sceneDepth, int sceneWidth, int sceneHeight, unsigned target,
                         int screenWidth, int screenHeight, const PostProcessInputs& in) {
  int calls = 0;
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_BLEND);
  gl::Disable(GL_CULL_FACE);
  gl::BindVertexArray(vao_);
  const PostProcessProfile* profile = in.profile;
  const Bloom* bloom = profile && profile->bloom.active && profile->bloom.intensity > 0.0f ? &profile->bloom : nullptr;
  const int bw = std::max(1, sceneWidth / kBloomDivisor);
  const int bh = std::max(1, sceneHeight / kBloomDivisor);
  if (bloom && EnsureBloomTargets(bw, bh)) {
    gl::Viewport(0, 0, bw, bh);
    gl::BindFramebuffer(GL_FRAMEBUFFER, bloomFramebuffers_[0]);
    gl::UseProgram(bright_->id());
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, sceneColor);
    gl::Uniform1i(bright_->Uniform("uSource"), 0);
    gl::Uniform2f(bright_->Uniform("uTexel"), 1.0f / static_cast<float>(sceneWidth),
                  1.0f / static_cast<float>(sceneHeight));
    gl::Uniform1f(bright_->Uniform("uThreshold"), std::clamp(bloom->threshold, 0.0f, 0.999f));
    FullScreenTriangle();
    ++calls;
    gl::UseProgram(blur_->id());
    gl::Uniform1i(blur_->Uniform("uSource"), 0);
    for (int round = 0; round < kBlurRounds * 2; ++round) {
      const int from = round % 2;
      gl::BindFramebuffer(GL_FRAMEBUFFER, bloomFramebuffers_[1 - from]);
      gl::BindTexture(GL_TEXTURE_2D, bloomTextures_[from]);
      const bool horizontal = from == 0;
      gl::Uniform2f(blur_->Uniform("uStep"), horizontal ? 1.0f / static_cast<float>(bw) : 0.0f,
                    horizontal ? 0.0f : 1.0f / static_cast<float>(bh));
      FullScreenTriangle();
      ++calls;
    }
  } else {
    bloom = nullptr;
  }

  gl::BindFramebuffer(GL_FRAMEBUFFER, target);
  gl::Viewport(0, 0, screenWidth, screenHeight);
  const GlProgram& c = *composite_;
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
  gl::Uniform1i(c.Uniform("uBloomOn"), bloom ? 1 : 0);
  if (bloom) {
    gl::Uniform3f(c.Uniform("uBloomColor"), bloom->tint.r * bloom->intensity, bloom->tint.g * bloom->intensity,
                  bloom->tint.b * bloom->intensity);
  }
  const Vignette* vignette = profile && profile->vignette.active ? &profile->vignette : nullptr;
  gl::Uniform1i(c.Uniform("uVignetteOn"), vignette ? 1 : 0);
  if (vignette) {
    gl::Uniform2f(c.Uniform("uVignette"), std::clamp(vignette->intensity, 0.0f, 1.0f),
                  std::clamp(vignette->smoothness, 0.01f, 1.0f));
    gl::Uniform3f(c.Uniform("uVignetteColor"), vignette->color.r, vignette->color.g, vignette->color.b);
  }
  const ColorAdjustments* adjust = profile && profile->colorAdjustments.active ? &profile->colorAdjustments : nullptr;
  gl::Uniform1i(c.Uniform("uAdjustOn"), adjust ? 1 : 0);
  if (adjust) {
    gl::Uniform3f(c.Uniform("uAdjust"), std::exp2(adjust->postExposure),
                  1.0f + std::clamp(adjust->contrast, -100.0f, 100.0f) / 100.0f,
                  1.0f + std::clamp(adjust->saturation, -100.0f, 100.0f) / 100.0f);
    gl::Uniform3f(c.Uniform("uColorFilter"), adjust->colorFilter.r, adjust->colorFilter.g, adjust->colorFilter.b);
  }
  gl::Uniform1i(c.Uniform("uOutlineOn"), in.outline ? 1 : 0);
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
