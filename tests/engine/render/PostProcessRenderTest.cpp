// Image effects of the post-processing volume and the outline feature: each switched on and
// off by name, the volume as a whole, and the picture each effect makes, whichever way it is
// drawn (over the frame, in the composite, at a reduced render scale).

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/PostProcessVolume.h"
#include "engine/render/RendererFeature.h"
#include "tests/engine/render/GlSceneFixture.h"

namespace render_test {
namespace {

using engine::Color;

class PostProcessRenderTest : public GlSceneFixture {
 protected:
  void SetUp() override {
    GlSceneFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    camera = &MakeCamera({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = kBackground;
    auto unlit = std::make_shared<engine::Material>();
    unlit->shader = engine::MaterialShader::Unlit;
    unlit->color = kBox;
    box = &MakeShape(engine::PrimitiveType::Cube, {0, 0, 0}, glm::vec3(1.5f), unlit);
    volume = &engine::GameObject::Create("Volume").AddComponent<engine::PostProcessVolume>();
    for (engine::PostProcessEffect* effect : volume->profile.components()) effect->active = false;
  }

  /// Switches one effect by its name.
  void Switch(std::string_view name, bool on) {
    engine::PostProcessEffect* effect = volume->profile.Find(name);
    ASSERT_NE(effect, nullptr) << name;
    effect->active = on;
  }

  static constexpr Color kBackground{0.3f, 0.5f, 0.7f, 1.0f};
  static constexpr Color kBox{0.9f, 0.2f, 0.1f, 1.0f};
  engine::Camera* camera = nullptr;
  engine::MeshRenderer* box = nullptr;
  engine::PostProcessVolume* volume = nullptr;
};

TEST_F(PostProcessRenderTest, EachEffectChangesTheImageOnlyWhileItAndTheVolumeAreOn) {
  const engine::Bitmap plain = Frame("plain");
  const glm::ivec2 c(kWidth / 2, kHeight / 2);
  ASSERT_TRUE(Near(plain.Pixel(c.x, c.y), kBox, 0.02f));
  ASSERT_TRUE(Near(plain.Pixel(2, 2), kBackground, 0.02f));

  // Colour adjustments: no saturation leaves grey at the box's brightness.
  volume->profile.colorAdjustments.saturation = -100.0f;
  Switch("ColorAdjustments", true);
  Color grey = Frame("grey").Pixel(c.x, c.y);
  EXPECT_NEAR(grey.r, grey.g, 0.02f);
  EXPECT_NEAR(grey.g, grey.b, 0.02f);
  volume->profile.colorAdjustments.saturation = 0.0f;
  volume->profile.colorAdjustments.postExposure = 1.0f;  // one stop: twice as bright
  EXPECT_NEAR(Frame("exposure").Pixel(2, 2).g, 2.0f * kBackground.g, 0.03f);
  Switch("ColorAdjustments", false);

  // Vignette: darker corners, an untouched middle.
  volume->profile.vignette.intensity = 1.0f;
  Switch("Vignette", true);
  const engine::Bitmap vignette = Frame("vignette");
  EXPECT_LT(vignette.Pixel(1, 1).b, kBackground.b * 0.5f);
  EXPECT_TRUE(Near(vignette.Pixel(c.x, c.y), kBox, 0.02f));
  Switch("Vignette", false);

  // Bloom: the bright box glows into the background beside it.
  const glm::ivec2 beside = PixelOf(*camera, {0.95f, 0.0f, -0.75f});
  volume->profile.bloom.threshold = 0.75f;  // above the background, below the box
  volume->profile.bloom.intensity = 2.0f;
  Switch("Bloom", true);
  const engine::Bitmap bloom = Frame("bloom");
  EXPECT_GT(bloom.Pixel(beside.x, beside.y).r, plain.Pixel(beside.x, beside.y).r + 0.05f);
  EXPECT_TRUE(Near(bloom.Pixel(2, 2), kBackground, 0.03f)) << "far from bright parts nothing glows";

  // The volume switched off: the plain image again, effects and all.
  volume->SetEnabled(false);
  const engine::Bitmap off = Frame("volume off");
  EXPECT_TRUE(Near(off.Pixel(beside.x, beside.y), plain.Pixel(beside.x, beside.y), 0.01f));
  volume->SetEnabled(true);
  Switch("Bloom", false);
  EXPECT_TRUE(Near(Frame("all off").Pixel(beside.x, beside.y), plain.Pixel(beside.x, beside.y), 0.01f));
}

TEST_F(PostProcessRenderTest, TheOutlineFeatureDrawsSilhouettesWhileActive) {
  const engine::Bitmap plain = Frame("plain");
  engine::RendererFeature* feature = render->pipeline->rendererData->Find("Outline");
  ASSERT_NE(feature, nullptr);
  EXPECT_FALSE(feature->isActive) << "off until switched on";
  auto* outline = dynamic_cast<engine::OutlineFeature*>(feature);
  ASSERT_NE(outline, nullptr);
  outline->color = {1.0f, 1.0f, 0.0f, 1.0f};
  outline->width = 2.0f;
  feature->isActive = true;
  const engine::Bitmap lined = Frame("outline");
  // Walk right from the box's middle: the line sits on its edge.
  const int row = kHeight / 2;
  int yellow = 0;
  for (int x = kWidth / 2; x < kWidth; ++x) {
    if (Near(lined.Pixel(x, row), {1, 1, 0, 1}, 0.1f)) ++yellow;
  }
  EXPECT_GE(yellow, 1);
  EXPECT_LE(yellow, 4) << "a thin line, not a fill";
  EXPECT_TRUE(Near(lined.Pixel(kWidth / 2, row), kBox, 0.02f)) << "the inside stays";
  EXPECT_TRUE(Near(lined.Pixel(2, 2), kBackground, 0.02f)) << "the background stays";

  feature->isActive = false;
  EXPECT_TRUE(Near(Frame("off").Pixel(kWidth / 2 + 20, row), plain.Pixel(kWidth / 2 + 20, row), 0.01f));
}

TEST_F(PostProcessRenderTest, EffectsWorkAtAReducedRenderScale) {
  render->pipeline->renderScale = 0.5f;
  volume->profile.vignette.intensity = 1.0f;
  Switch("Vignette", true);
  const engine::Bitmap image = Frame("scaled vignette");
  EXPECT_LT(image.Pixel(1, 1).b, kBackground.b * 0.5f);
  EXPECT_TRUE(Near(image.Pixel(kWidth / 2, kHeight / 2), kBox, 0.03f));
}

// The vignette's darkening at a pixel: intensity times a smoothstep over the distance from the
// middle (1 at the corners), from where smoothness lets it begin.
float VignetteAmount(const engine::Vignette& v, int x, int y, int width, int height) {
  const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(width) * 2.0f - 1.0f;
  const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(height) * 2.0f - 1.0f;
  const float r = std::sqrt(dx * dx + dy * dy) / std::sqrt(2.0f);
  const float start = (1.0f - std::clamp(v.smoothness, 0.01f, 1.0f)) * 0.8f;
  const float t = std::clamp((r - start) / (1.0f - start), 0.0f, 1.0f);
  return std::clamp(v.intensity, 0.0f, 1.0f) * t * t * (3.0f - 2.0f * t);
}

struct VignetteCase {
  const char* name;
  bool withSceneImage;  ///< another effect on, so the vignette is part of the composite
  float renderScale;
};

class VignetteShapeTest : public PostProcessRenderTest, public testing::WithParamInterface<VignetteCase> {};

TEST_P(VignetteShapeTest, DarkensTowardsTheCornersInItsColourAsItsSettingsSay) {
  render->pipeline->renderScale = GetParam().renderScale;
  const engine::Bitmap plain = Frame("plain");
  engine::Vignette& v = volume->profile.vignette;
  v.intensity = 0.8f;
  v.smoothness = 0.5f;
  v.color = {0.8f, 0.1f, 0.6f, 1.0f};
  v.active = true;
  if (GetParam().withSceneImage) {
    volume->profile.bloom.threshold = 0.999f;  // nothing here is that bright: the bloom adds nothing
    volume->profile.bloom.active = true;
  }
  const engine::Bitmap image = Frame(GetParam().name);
  int darkened = 0;
  for (int y = 0; y < kHeight; y += 7) {
    for (int x = 0; x < kWidth; x += 5) {
      const float a = VignetteAmount(v, x, y, kWidth, kHeight);
      const engine::Color expected = plain.Pixel(x, y) * (1.0f - a) + v.color * a;
      ASSERT_TRUE(Near(image.Pixel(x, y), expected, 0.015f)) << "at " << x << ", " << y << " (amount " << a << ")";
      if (a > 0.2f) ++darkened;
    }
  }
  EXPECT_GT(darkened, 100) << "the check covers the falloff, not only the untouched middle";
}

INSTANTIATE_TEST_SUITE_P(Paths, VignetteShapeTest,
                         testing::Values(VignetteCase{"over the frame", false, 1.0f},
                                         VignetteCase{"in the composite", true, 1.0f},
                                         VignetteCase{"scaled", false, 0.5f}),
                         [](const testing::TestParamInfo<VignetteCase>& param) {
                           std::string name = param.param.name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

struct Adjustment {
  float exposure, contrast, saturation;
  engine::Color filter;
};

// The documented steps, one after the other: exposure and filter, contrast about mid-grey,
// saturation towards the luminance.
engine::Color Adjusted(engine::Color c, const Adjustment& a) {
  glm::vec3 v = glm::vec3(c) * std::exp2(a.exposure) * glm::vec3(a.filter);
  v = (v - 0.5f) * (1.0f + a.contrast / 100.0f) + 0.5f;
  const float grey = glm::dot(v, glm::vec3(0.2126f, 0.7152f, 0.0722f));
  v = glm::mix(glm::vec3(grey), v, 1.0f + a.saturation / 100.0f);
  return {glm::clamp(v, 0.0f, 1.0f), 1.0f};
}

TEST_F(PostProcessRenderTest, ColourAdjustmentsApplyExposureFilterContrastAndSaturationTogether) {
  const Adjustment cases[] = {
      {0.5f, 30.0f, -40.0f, {1.0f, 0.8f, 0.9f, 1.0f}},
      {-0.5f, -50.0f, 60.0f, {0.9f, 1.0f, 0.7f, 1.0f}},  // more saturation mixes in negative shares
      {0.0f, 0.0f, 0.0f, {0.5f, 1.0f, 1.0f, 1.0f}},      // a filter alone is not neutral
  };
  const glm::ivec2 c(kWidth / 2, kHeight / 2);
  const engine::Bitmap plain = Frame("plain");
  Switch("ColorAdjustments", true);
  for (const Adjustment& a : cases) {
    engine::ColorAdjustments& adjust = volume->profile.colorAdjustments;
    adjust.postExposure = a.exposure;
    adjust.contrast = a.contrast;
    adjust.saturation = a.saturation;
    adjust.colorFilter = a.filter;
    const engine::Bitmap image = Frame("adjusted");
    EXPECT_TRUE(Near(image.Pixel(c.x, c.y), Adjusted(plain.Pixel(c.x, c.y), a), 0.015f))
        << "box, exposure " << a.exposure;
    EXPECT_TRUE(Near(image.Pixel(2, 2), Adjusted(plain.Pixel(2, 2), a), 0.015f))
        << "background, exposure " << a.exposure;
  }
}

// The adjustments are applied as each thing is drawn, not to an image of the frame: the sky, a
// lit surface and a half-transparent one blended over both must come out as the graded frame.
TEST_F(PostProcessRenderTest, ColourAdjustmentsGradeTheSkyAndBlendedSurfacesAsAGradedFrame) {
  auto sky = std::make_shared<engine::Material>();
  sky->shader = engine::MaterialShader::GradientSky;
  render->settings.skybox = sky;
  camera->clearFlags = engine::CameraClearFlags::Skybox;
  MakeSun({0.3f, -1.0f, 0.5f}, engine::LightShadows::None);
  box->material = Lit({0.2f, 0.7f, 0.3f, 1.0f});
  auto glass = std::make_shared<engine::Material>();
  glass->shader = engine::MaterialShader::Unlit;
  glass->surfaceType = engine::SurfaceType::Transparent;
  glass->color = {0.9f, 0.8f, 0.2f, 0.5f};
  MakeShape(engine::PrimitiveType::Quad, {0.75f, 0.0f, -1.5f}, glm::vec3(1.0f), glass);
  const glm::ivec2 points[] = {
      {2, kHeight - 3},                         // sky
      PixelOf(*camera, {-0.4f, 0.0f, -0.75f}),  // the lit box alone
      PixelOf(*camera, {0.5f, 0.0f, -1.5f}),    // the glass over the box
      PixelOf(*camera, {1.15f, 0.0f, -1.5f}),   // the glass over the sky
  };
  const engine::Bitmap plain = Frame("plain");
  // Mild enough that no graded colour leaves 0…1, where a blend of clamped colours would differ.
  const Adjustment a{-0.2f, 30.0f, -50.0f, {1.0f, 0.9f, 0.8f, 1.0f}};
  engine::ColorAdjustments& adjust = volume->profile.colorAdjustments;
  adjust.postExposure = a.exposure;
  adjust.contrast = a.contrast;
  adjust.saturation = a.saturation;
  adjust.colorFilter = a.filter;
  Switch("ColorAdjustments", true);
  const engine::Bitmap graded = Frame("graded");
  for (const glm::ivec2& p : points) {
    EXPECT_TRUE(Near(graded.Pixel(p.x, p.y), Adjusted(plain.Pixel(p.x, p.y), a), 0.02f)) << p.x << ", " << p.y;
  }
}

TEST_F(PostProcessRenderTest, BloomOfAnEvenlyBrightImageAddsItsBrightPartEverywhere) {
  box->gameObject().SetActive(false);
  camera->backgroundColor = {0.6f, 0.6f, 0.6f, 1.0f};
  volume->profile.bloom.threshold = 0.4f;
  volume->profile.bloom.intensity = 1.5f;
  Switch("Bloom", true);
  const engine::Bitmap image = Frame("even");
  // Bright part: 0.6 * (0.6 - 0.4) / (1 - 0.4) = 0.2; times the intensity onto 0.6. A blur whose
  // weights do not add up to one, or that loses light at the edges, misses it.
  for (const glm::ivec2 at : {glm::ivec2(kWidth / 2, kHeight / 2), glm::ivec2(0, 0),
                              glm::ivec2(kWidth - 1, kHeight - 1), glm::ivec2(kWidth - 1, 0)}) {
    EXPECT_TRUE(Near(image.Pixel(at.x, at.y), {0.9f, 0.9f, 0.9f, 1.0f}, 0.015f)) << at.x << ", " << at.y;
  }
}

TEST_F(PostProcessRenderTest, BloomGlowsAsFarAcrossAsDownAndFadesWithDistance) {
  // One world unit per pixel, and a bright square of 16 pixels on the bloom image's grid (every
  // fourth pixel), so that the glow around it has no reason to differ between directions.
  camera->orthographic = true;
  camera->orthographicSize = kHeight / 2.0f;
  const glm::ivec2 centre(kWidth / 2 + 2, kHeight / 2);
  box->gameObject().transform().SetPosition({2.0f, 0.0f, 0.0f});
  box->gameObject().transform().SetLocalScale({16.0f, 16.0f, 1.0f});
  const engine::Bitmap plain = Frame("plain");
  ASSERT_TRUE(Near(plain.Pixel(centre.x + 7, centre.y - 8), kBox, 0.02f)) << "the square's corner";
  ASSERT_TRUE(Near(plain.Pixel(centre.x + 8, centre.y), kBackground, 0.02f)) << "beside the square";
  volume->profile.bloom.threshold = 0.75f;  // above the background, below the square
  volume->profile.bloom.intensity = 4.0f;
  Switch("Bloom", true);
  const engine::Bitmap bloom = Frame("bloom");
  // Pixel k to the right of the middle and pixel k to the left lie equally far from it. One
  // level of the 8-bit bloom image is four here, hence the tolerance.
  auto glow = [&](int x, int y) { return bloom.Pixel(x, y).r - plain.Pixel(x, y).r; };
  float previous = 1.0f;
  for (int k : {10, 16, 22}) {
    SCOPED_TRACE(k);
    const float right = glow(centre.x + k, centre.y);
    EXPECT_GT(right, 0.02f);
    EXPECT_LT(right, previous) << "fades with distance";
    EXPECT_NEAR(glow(centre.x - 1 - k, centre.y), right, 0.1f * right + 0.02f) << "left as right";
    EXPECT_NEAR(glow(centre.x, centre.y + k), right, 0.1f * right + 0.02f) << "up as across";
    EXPECT_NEAR(glow(centre.x, centre.y - 1 - k), right, 0.1f * right + 0.02f) << "down as across";
    previous = right;
  }
  EXPECT_LT(glow(centre.x + 60, centre.y), 0.01f) << "a glow, not a haze";
}

struct EdgeCase {
  const char* name;
  float renderScale;
};

class PostProcessEdgeTest : public PostProcessRenderTest, public testing::WithParamInterface<EdgeCase> {};

TEST_P(PostProcessEdgeTest, PixelsAtTheScreensEdgeDoNotPickUpTheOppositeEdge) {
  // A wall over the left part of the screen, near the camera; the background on the right.
  box->gameObject().transform().SetPosition({-2.2f, 0.0f, -3.0f});
  box->gameObject().transform().SetLocalScale({3.0f, 20.0f, 0.5f});
  render->pipeline->renderScale = GetParam().renderScale;
  auto* outline = render->pipeline->rendererData->Get<engine::OutlineFeature>();
  ASSERT_NE(outline, nullptr);
  outline->color = {1.0f, 1.0f, 0.0f, 1.0f};
  outline->isActive = true;
  const engine::Bitmap image = Frame(GetParam().name);
  for (int y = 4; y < kHeight - 4; y += 9) {
    ASSERT_TRUE(Near(image.Pixel(0, y), kBox, 0.03f)) << "left edge at " << y;
    ASSERT_TRUE(Near(image.Pixel(kWidth - 1, y), kBackground, 0.03f)) << "right edge at " << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, PostProcessEdgeTest, testing::Values(EdgeCase{"full", 1.0f}, EdgeCase{"half", 0.5f}),
                         [](const testing::TestParamInfo<EdgeCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace render_test
