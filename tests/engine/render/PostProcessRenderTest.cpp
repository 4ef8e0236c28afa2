// Image effects of the post-processing volume and the outline feature, each switched on and
// off by name, and the volume as a whole.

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
    MakeShape(engine::PrimitiveType::Cube, {0, 0, 0}, glm::vec3(1.5f), unlit);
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

}  // namespace
}  // namespace render_test
