// Materials on quads facing the camera: unlit, emission, transparency and its order, textures.

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/GlSceneFixture.h"

namespace render_test {
namespace {

using engine::Color;
using engine::PrimitiveType;

class MaterialRenderTest : public GlSceneFixture {
 protected:
  void SetUp() override {
    GlSceneFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    camera = &MakeCamera({0, 0, -5}, {0, 0, 0});
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = {0, 0, 0, 1};
    render->settings.ambientLight = {0, 0, 0, 1};
  }

  static std::shared_ptr<engine::Material> Unlit(const Color& color) {
    auto m = std::make_shared<engine::Material>();
    m->shader = engine::MaterialShader::Unlit;
    m->color = color;
    return m;
  }

  Color At(const engine::Bitmap& image, const glm::vec3& world) const {
    const glm::ivec2 p = PixelOf(*camera, world);
    return image.Pixel(p.x, p.y);
  }

  engine::Camera* camera = nullptr;
};

TEST_F(MaterialRenderTest, UnlitIgnoresLightAndEmissionAddsToLit) {
  MakeShape(PrimitiveType::Quad, {-1, 0, 0}, glm::vec3(1.5f), Unlit({0.2f, 0.4f, 0.6f, 1}));
  auto glowing = Lit({0.0f, 0.0f, 0.0f, 1});
  glowing->emissionColor = {0.9f, 0.5f, 0.1f, 1};
  MakeShape(PrimitiveType::Quad, {1, 0, 0}, glm::vec3(1.5f), glowing);
  // No light at all, no ambient: only unlit colour and emission show.
  const engine::Bitmap image = Frame("unlit and emission");
  EXPECT_TRUE(Near(At(image, {-1, 0, 0}), {0.2f, 0.4f, 0.6f, 1}, 0.01f));
  EXPECT_TRUE(Near(At(image, {1, 0, 0}), {0.9f, 0.5f, 0.1f, 1}, 0.01f));
}

TEST_F(MaterialRenderTest, LitSurfacesTakeTheLightTheyFace) {
  MakeShape(PrimitiveType::Quad, {0, 0, 0}, glm::vec3(2.0f), Lit({0.5f, 0.5f, 0.5f, 1}));
  engine::Light& sun = MakeSun({0, 0, 1}, engine::LightShadows::None);  // shining at the quad's front
  sun.color = {1.0f, 0.8f, 0.6f, 1};
  sun.intensity = 1.5f;
  EXPECT_TRUE(Near(At(Frame("facing"), {0, 0, 0}), {0.75f, 0.6f, 0.45f, 1}, 0.01f));
  sun.transform().LookAt(glm::vec3(0, 0, -1));  // from behind: the front gets none of it
  EXPECT_TRUE(Near(At(Frame("from behind"), {0, 0, 0}), {0, 0, 0, 1}, 0.01f));
}

// A glossy sphere lit from the camera's side: a highlight where the surface faces both light and
// viewer, darker toward the outline; a plain one is neither brighter nor darker there.
TEST_F(MaterialRenderTest, GlossyMaterialsShowAHighlightAndADarkerRim) {
  MakeSun({0, 0, 1}, engine::LightShadows::None);
  render->settings.ambientLight = {0.5f, 0.5f, 0.5f, 1};
  auto glossy = Lit({0.5f, 0.5f, 0.5f, 1});
  glossy->specularColor = {0.5f, 0.5f, 0.5f, 1};
  glossy->specularPower = 16.0f;
  glossy->rimDarkening = 0.8f;
  MakeShape(PrimitiveType::Sphere, {-1.2f, 0, 0}, glm::vec3(2.0f), glossy);
  MakeShape(PrimitiveType::Sphere, {1.2f, 0, 0}, glm::vec3(2.0f), Lit({0.5f, 0.5f, 0.5f, 1}));
  const engine::Bitmap image = Frame("glossy");
  // The sphere's centre faces the camera; 0.95 of the radius out it is seen almost edge on.
  const Color glossyCentre = At(image, {-1.2f, 0, -1}), plainCentre = At(image, {1.2f, 0, -1});
  const Color glossyEdge = At(image, {-1.2f, 0.95f, -0.3f}), plainEdge = At(image, {1.2f, 0.95f, -0.3f});
  EXPECT_GT(glossyCentre.r, plainCentre.r + 0.15f) << "highlight";
  EXPECT_LT(glossyEdge.r, plainEdge.r * 0.6f) << "rim";
}

TEST_F(MaterialRenderTest, AMirroredObjectStillShowsItsOutside) {
  // Lit from the camera's side: the near faces of a box are bright, its far (inner) faces dark.
  MakeSun({0, 0, 1}, engine::LightShadows::None);
  MakeShape(PrimitiveType::Cube, {0, 0, 0}, {-1.5f, 1.5f, 1.5f}, Lit({0.8f, 0.8f, 0.8f, 1}));
  EXPECT_TRUE(Near(At(Frame("mirrored"), {0, 0, -0.75f}), {0.8f, 0.8f, 0.8f, 1}, 0.02f));
}

TEST_F(MaterialRenderTest, TransparentSurfacesBlendFarToNearOverOpaqueOnes) {
  MakeShape(PrimitiveType::Quad, {0, 0, 2}, glm::vec3(4.0f), Unlit({1, 0, 0, 1}));  // opaque, at the back
  auto green = Unlit({0, 1, 0, 0.5f});
  green->surfaceType = engine::SurfaceType::Transparent;
  auto blue = Unlit({0, 0, 1, 0.5f});
  blue->surfaceType = engine::SurfaceType::Transparent;
  // Made near one first, so the order of creation is the wrong one.
  MakeShape(PrimitiveType::Quad, {0, 0, 0}, glm::vec3(1.0f), blue);
  MakeShape(PrimitiveType::Quad, {0, 0, 1}, glm::vec3(1.0f), green);
  const engine::Bitmap image = Frame("transparent");
  // red, then green at half, then blue at half: (0.25, 0.25, 0.5).
  EXPECT_TRUE(Near(At(image, {0, 0, 0}), {0.25f, 0.25f, 0.5f, 1}, 0.02f));
  EXPECT_TRUE(Near(At(image, {1.5f, 1.5f, 2}), {1, 0, 0, 1}, 0.01f)) << "the opaque quad beside them";
}

TEST_F(MaterialRenderTest, TexturesShowTheRightWayRound) {
  // 2 x 2 texels: bottom left red, bottom right green, top left blue, top right white.
  engine::Bitmap checker;
  checker.width = 2;
  checker.height = 2;
  checker.pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  // Through a file, as content brings textures.
  const std::string path = (std::filesystem::temp_directory_path() / "strand_checker_test.png").string();
  ASSERT_TRUE(checker.SavePng(path));
  std::shared_ptr<engine::Texture> texture = engine::Texture::Load(path);
  std::filesystem::remove(path);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 2);
  texture->filter = engine::TextureFilter::Point;
  auto material = Unlit({1, 1, 1, 1});
  material->mainTexture = texture;
  MakeShape(PrimitiveType::Quad, {0, 0, 0}, glm::vec3(2.0f), material);
  const engine::Bitmap image = Frame("texture");
  EXPECT_TRUE(Near(At(image, {-0.5f, -0.5f, 0}), {1, 0, 0, 1}, 0.01f));
  EXPECT_TRUE(Near(At(image, {0.5f, -0.5f, 0}), {0, 1, 0, 1}, 0.01f));
  EXPECT_TRUE(Near(At(image, {-0.5f, 0.5f, 0}), {0, 0, 1, 1}, 0.01f));
  EXPECT_TRUE(Near(At(image, {0.5f, 0.5f, 0}), {1, 1, 1, 1}, 0.01f));

  // Scale and offset move the pattern: offset by half a repeat, red comes to the bottom right.
  material->mainTextureOffset = {0.5f, 0.0f};
  EXPECT_TRUE(Near(At(Frame("offset"), {0.5f, -0.5f, 0}), {1, 0, 0, 1}, 0.01f));

  engine::LogCapture log;
  EXPECT_EQ(engine::Texture::Load("/no/such/texture.png"), nullptr);
  EXPECT_TRUE(log.Contains("Cannot read the image", engine::LogLevel::Error));
}

}  // namespace
}  // namespace render_test
