// Several cameras on one screen: clearing, drawing order, culling masks; orthographic views.

#include <gtest/gtest.h>

#include "tests/engine/render/GlSceneFixture.h"

namespace render_test {
namespace {

using engine::Color;
using engine::PrimitiveType;

class CameraRenderTest : public GlSceneFixture {
 protected:
  static std::shared_ptr<engine::Material> Unlit(const Color& color) {
    auto m = std::make_shared<engine::Material>();
    m->shader = engine::MaterialShader::Unlit;
    m->color = color;
    return m;
  }
};

TEST_F(CameraRenderTest, WithoutACameraTheScreenIsBlack) {
  MakeShape(PrimitiveType::Cube, {0, 0, 5}, glm::vec3(1), Lit({1, 1, 1, 1}));
  const engine::Bitmap image = Frame("no camera");
  EXPECT_TRUE(Near(image.Average(0, 0, kWidth, kHeight), {0, 0, 0, 1}, 0.001f));
}

TEST_F(CameraRenderTest, AnOverlayCameraDrawsItsLayerOverTheBaseCamerasImage) {
  constexpr int kOverlayLayer = 5;
  engine::Camera& base = MakeCamera({0, 0, -5}, {0, 0, 0});
  base.clearFlags = engine::CameraClearFlags::SolidColor;
  base.backgroundColor = {0.1f, 0.2f, 0.3f, 1};
  base.cullingMask = ~(1 << kOverlayLayer);
  engine::Camera& overlay = MakeCamera({0, 0, -5}, {0, 0, 0});
  overlay.gameObject().SetTag("Untagged");
  overlay.depth = 1.0f;
  overlay.clearFlags = engine::CameraClearFlags::Depth;
  overlay.cullingMask = 1 << kOverlayLayer;

  // The big red quad stands in front of the small green one, but the green one is drawn by the
  // overlay camera after the depth was cleared: it shows on top.
  MakeShape(PrimitiveType::Quad, {0, 0, 0}, glm::vec3(2.0f), Unlit({1, 0, 0, 1}));
  engine::MeshRenderer& top = MakeShape(PrimitiveType::Quad, {0.5f, 0.5f, 1.0f}, glm::vec3(0.5f), Unlit({0, 1, 0, 1}));
  top.gameObject().SetLayer(kOverlayLayer);

  const engine::Bitmap image = Frame("overlay");
  const glm::ivec2 green = PixelOf(base, {0.5f, 0.5f, 1.0f});
  const glm::ivec2 red = PixelOf(base, {-0.6f, -0.6f, 0.0f});
  EXPECT_TRUE(Near(image.Pixel(green.x, green.y), {0, 1, 0, 1}, 0.01f));
  EXPECT_TRUE(Near(image.Pixel(red.x, red.y), {1, 0, 0, 1}, 0.01f));
  EXPECT_TRUE(Near(image.Pixel(2, 2), base.backgroundColor, 0.01f));

  // Without the overlay, the base camera leaves the overlay layer out.
  overlay.SetEnabled(false);
  EXPECT_TRUE(Near(Frame("base only").Pixel(green.x, green.y), {1, 0, 0, 1}, 0.01f));
}

TEST_F(CameraRenderTest, OrthographicCamerasPlaceThingsWhereTheirMathSays) {
  engine::Camera& camera = MakeCamera({0, 10, 0}, {0, 0, 0.001f});  // looking straight down, +z up the screen
  camera.orthographic = true;
  camera.orthographicSize = 4.0f;
  camera.clearFlags = engine::CameraClearFlags::SolidColor;
  camera.backgroundColor = {0, 0, 0, 1};
  MakeShape(PrimitiveType::Cube, {1.0f, 0.0f, 2.0f}, glm::vec3(0.6f), Unlit({1, 1, 0, 1}));
  const engine::Bitmap image = Frame("orthographic");
  const glm::ivec2 at = PixelOf(camera, {1.0f, 0.3f, 2.0f});
  EXPECT_NEAR(at.x, 90 + 40, 1) << "8 units over 320 pixels: 40 pixels a unit";
  EXPECT_NEAR(at.y, 160 + 80, 1);
  EXPECT_TRUE(Near(image.Pixel(at.x, at.y), {1, 1, 0, 1}, 0.01f));
  // 0.6 units wide: 24 pixels; 15 pixels off its centre is past its edge.
  EXPECT_TRUE(Near(image.Pixel(at.x + 15, at.y), {0, 0, 0, 1}, 0.01f));
  EXPECT_TRUE(Near(image.Pixel(at.x, at.y - 15), {0, 0, 0, 1}, 0.01f));
  EXPECT_GT(at.x, kWidth / 2) << "+x to the right seen from above too";
}

}  // namespace
}  // namespace render_test
