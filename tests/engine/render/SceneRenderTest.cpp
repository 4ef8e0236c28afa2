// The small test scene: a gradient sky, a long green ground with fog towards the horizon, a red
// box to the right and a blue box to the left, lit by a sun that throws their shadows to +x.

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/render/RenderSettings.h"
#include "tests/engine/render/GlSceneFixture.h"

namespace render_test {
namespace {

using engine::Color;
using engine::PrimitiveType;

class SceneRenderTest : public GlSceneFixture {
 protected:
  void SetUp() override {
    GlSceneFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    camera = &MakeCamera({0.0f, 3.0f, -6.0f}, {0.0f, 0.5f, 6.0f});
    sun = &MakeSun(glm::normalize(glm::vec3(1.0f, -2.0f, 0.0f)), engine::LightShadows::Soft);
    MakeShape(PrimitiveType::Plane, {0.0f, 0.0f, 90.0f}, {4.0f, 1.0f, 20.0f}, Lit(kGround));
    MakeShape(PrimitiveType::Cube, {2.0f, 0.5f, 4.0f}, glm::vec3(1.0f), Lit(kRed));
    MakeShape(PrimitiveType::Cube, {-2.0f, 0.5f, 4.0f}, glm::vec3(1.0f), Lit(kBlue));

    engine::RenderSettings& s = render->settings;
    sky = std::make_shared<engine::Material>();
    sky->shader = engine::MaterialShader::GradientSky;
    sky->sky.top = kSkyTop;
    sky->sky.horizon = {0.8f, 0.85f, 0.9f, 1.0f};
    s.skybox = sky;
    s.ambientLight = {0.3f, 0.3f, 0.3f, 1.0f};
    s.fog = true;
    s.fogColor = kFog;
    s.fogStartDistance = 12.0f;
    s.fogEndDistance = 90.0f;
  }

  /// Lit ground in full sun, as the shader computes it (ambient + sun times the facing).
  Color SunlitGround() const {
    const float facing = glm::dot(glm::vec3(0, 1, 0), -sun->transform().forward());
    return kGround * (0.3f + facing);
  }

  static constexpr Color kGround{0.2f, 0.6f, 0.25f, 1.0f};
  static constexpr Color kRed{0.9f, 0.1f, 0.1f, 1.0f};
  static constexpr Color kBlue{0.1f, 0.2f, 0.9f, 1.0f};
  static constexpr Color kSkyTop{0.1f, 0.3f, 0.8f, 1.0f};
  static constexpr Color kFog{0.9f, 0.6f, 0.8f, 1.0f};
  engine::Camera* camera = nullptr;
  engine::Light* sun = nullptr;
  std::shared_ptr<engine::Material> sky;
};

TEST_F(SceneRenderTest, SkyGroundBoxesShadowAndFogAppearWhereTheyStand) {
  const engine::Bitmap image = Frame("scene");
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);

  // The sky at the top of the screen: the horizon colour blended towards the top colour by the
  // height of the view direction there, untouched by fog.
  const engine::Ray up = camera->ScreenPointToRay({kWidth / 2.0f, kHeight - 1.0f});
  const Color expectedSky = glm::mix(sky->sky.horizon, sky->sky.top, up.direction.y);
  EXPECT_TRUE(Near(image.Pixel(kWidth / 2, kHeight - 1), expectedSky, 0.03f));
  EXPECT_LT(image.Pixel(kWidth / 2, kHeight - 1).r, image.Pixel(kWidth / 2, kHeight * 3 / 4).r)
      << "the sky grows bluer upwards";

  // +x is on the right: the red box right of the centre, the blue one left of it.
  const glm::ivec2 red = PixelOf(*camera, {2.0f, 0.5f, 3.5f});
  const glm::ivec2 blue = PixelOf(*camera, {-2.0f, 0.5f, 3.5f});
  EXPECT_GT(red.x, kWidth / 2);
  EXPECT_LT(blue.x, kWidth / 2);
  const Color redSeen = image.Average(red.x - 2, red.y - 2, red.x + 3, red.y + 3);
  const Color blueSeen = image.Average(blue.x - 2, blue.y - 2, blue.x + 3, blue.y + 3);
  EXPECT_GT(redSeen.r, 2.0f * redSeen.g) << "the red box's front face";
  EXPECT_GT(blueSeen.b, 2.0f * blueSeen.r) << "the blue box's front face";

  // The sun comes from -x: the red box throws its shadow onto the ground at +x, where the
  // ground is multiplied by the shadow colour; the same spot beside the blue box on its lit
  // side is in full sun. The shadow colour is bluish, so blue keeps more of its light.
  const glm::ivec2 shade = PixelOf(*camera, {2.8f, 0.0f, 4.0f});
  const glm::ivec2 lit = PixelOf(*camera, {-2.8f, 0.0f, 4.0f});
  const Color shaded = image.Average(shade.x - 1, shade.y - 1, shade.x + 2, shade.y + 2);
  const Color sunny = image.Average(lit.x - 1, lit.y - 1, lit.x + 2, lit.y + 2);
  EXPECT_TRUE(Near(sunny, SunlitGround(), 0.06f));
  const Color tint = render->settings.subtractiveShadowColor;
  EXPECT_TRUE(Near(shaded, sunny * tint, 0.06f)) << "sunlit ground times the shadow colour";

  // Towards the horizon the ground fades into the fog colour.
  const glm::ivec2 far = PixelOf(*camera, {0.0f, 0.0f, 170.0f});
  EXPECT_TRUE(Near(image.Pixel(far.x, far.y), kFog, 0.05f));
  const glm::ivec2 near = PixelOf(*camera, {0.0f, 0.0f, 1.0f});
  EXPECT_TRUE(Near(image.Pixel(near.x, near.y), SunlitGround(), 0.06f));
}

TEST_F(SceneRenderTest, TheSkyDrawsItsSunWhereItsDirectionPoints) {
  // The sun straight along the view ray through a point of the sky near the top.
  const glm::vec2 at(kWidth * 0.3f, kHeight - 12.0f);
  sky->sky.sunDirection = camera->ScreenPointToRay(at).direction;
  sky->sky.sunColor = {1.0f, 0.9f, 0.2f, 1.0f};
  sky->sky.sunSize = 2.0f;
  const engine::Bitmap image = Frame("sun");
  EXPECT_TRUE(Near(image.Pixel(static_cast<int>(at.x), static_cast<int>(at.y)), sky->sky.sunColor, 0.04f));
  // The sky is blue where the sun is not (the sun's colour has little blue).
  EXPECT_GT(image.Pixel(kWidth - 10, kHeight - 12).b, 0.7f) << "far from the sun the gradient shows";

  sky->sky.sunSize = 0.0f;  // neither disc nor glow: the plain gradient
  const engine::Bitmap plain = Frame("no sun");
  EXPECT_GT(plain.Pixel(static_cast<int>(at.x), static_cast<int>(at.y)).b, 0.7f);
}

TEST_F(SceneRenderTest, ShadowModesDarkenTheGroundOnlyWhenOn) {
  struct Case {
    engine::LightShadows mode;
    bool shaded;
  };
  const Case cases[] = {
      {engine::LightShadows::None, false}, {engine::LightShadows::Hard, true}, {engine::LightShadows::Soft, true}};
  const Color tint = render->settings.subtractiveShadowColor;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    sun->shadows = c.mode;
    const engine::Bitmap image = Frame("shadows" + std::to_string(static_cast<int>(c.mode)));
    const glm::ivec2 shade = PixelOf(*camera, {2.8f, 0.0f, 4.0f});
    const Color ground = image.Average(shade.x - 1, shade.y - 1, shade.x + 2, shade.y + 2);
    EXPECT_TRUE(Near(ground, c.shaded ? SunlitGround() * tint : SunlitGround(), 0.06f));
  }
}

TEST_F(SceneRenderTest, FogModesFollowTheirFormulaOverTheViewDepth) {
  render->settings.fogDensity = 0.03f;
  // A spot of open ground, and how deep it lies in the camera's view.
  const glm::vec3 spot{0.0f, 0.0f, 14.0f};
  const float depth = glm::dot(spot - camera->transform().position(), camera->transform().forward());
  struct Case {
    const char* name;
    bool on;
    engine::FogMode mode;
    float kept;  ///< share of the surface's own colour
  };
  const float linear = (90.0f - depth) / (90.0f - 12.0f);
  const Case cases[] = {
      {"off", false, engine::FogMode::Linear, 1.0f},
      {"linear", true, engine::FogMode::Linear, linear},
      {"exponential", true, engine::FogMode::Exponential, std::exp(-0.03f * depth)},
      {"exponential squared", true, engine::FogMode::ExponentialSquared, std::exp(-std::pow(0.03f * depth, 2.0f))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    render->settings.fog = c.on;
    render->settings.fogMode = c.mode;
    const engine::Bitmap image = Frame(std::string("fog ") + c.name);
    const glm::ivec2 p = PixelOf(*camera, spot);
    EXPECT_TRUE(Near(image.Pixel(p.x, p.y), glm::mix(kFog, SunlitGround(), c.kept), 0.03f));
  }
}

TEST_F(SceneRenderTest, ARenderScaleDrawsTheSameSceneAtFewerPixelsAndStretchesIt) {
  render->pipeline->renderScale = 0.5f;
  const engine::Bitmap image = Frame("half scale");
  EXPECT_EQ(image.width, kWidth) << "the screen keeps its size";
  EXPECT_EQ(image.height, kHeight);
  const glm::ivec2 red = PixelOf(*camera, {2.0f, 0.5f, 3.5f});
  const Color redSeen = image.Average(red.x - 2, red.y - 2, red.x + 3, red.y + 3);
  EXPECT_GT(redSeen.r, 2.0f * redSeen.g);
  const glm::ivec2 shade = PixelOf(*camera, {2.8f, 0.0f, 4.0f});
  EXPECT_TRUE(Near(image.Pixel(shade.x, shade.y), SunlitGround() * render->settings.subtractiveShadowColor, 0.08f));

  // Half the pixels: a hard edge (the box's side against the ground) spreads over more columns.
  auto edgeWidth = [&](const engine::Bitmap& frame) {
    int mixed = 0;
    for (int x = red.x - 25; x < red.x + 25; ++x) {  // the face is ~29 pixels wide
      const Color c = frame.Pixel(x, red.y);
      if (c.g > 0.15f && c.g < 0.55f) ++mixed;  // between the face (g 0.03) and the ground (g 0.7)
    }
    return mixed;
  };
  render->pipeline->renderScale = 1.0f;
  EXPECT_GT(edgeWidth(image), edgeWidth(Frame("full scale")));
}

}  // namespace
}  // namespace render_test
