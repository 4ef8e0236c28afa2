// Skinned ropes on screen, content mistakes that must not stop the frame, and the screen itself.

#include <filesystem>

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TubeMesh.h"
#include "tests/engine/render/GlSceneFixture.h"

namespace render_test {
namespace {

using engine::Color;
using engine::GameObject;

// Each test poses a twelve-bone rope, draws it with Frame, and checks the picture by projecting
// world points to pixels or by reading the renderer's lastStats. SetUp builds the camera on a
// black background and the rope object with its bones; the tests then move bones, swap meshes or
// materials and draw again. Bones must be placed before Frame, since SetUp leaves them without a
// pose, and lastStats must be read before the next Frame replaces it.
class SkinnedRenderTest : public GlSceneFixture {
 protected:
  static constexpr int kBones = 12;

  void SetUp() override {
    GlSceneFixture::SetUp();
    // A skip or fatal failure in the base SetUp does not stop this override by itself. Returning
    // here leaves camera and rope null, and the test body is not run.
    if (IsSkipped() || HasFatalFailure()) return;
    camera = &MakeCamera({0, 0, -10}, {0, 0, 0});
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = {0, 0, 0, 1};
    auto colour = std::make_shared<engine::Material>();
    // Unlit puts kRope on screen without any shading, so tests can compare pixels with it to
    // within 0.01.
    colour->shader = engine::MaterialShader::Unlit;
    colour->color = kRope;
    engine::TubeMeshDesc desc;
    desc.boneCount = kBones;
    desc.boneSpacing = 0.5f;
    desc.radius = 0.2f;
    GameObject& ropeObject = GameObject::Create("Rope");
    rope = &ropeObject.AddComponent<engine::SkinnedMeshRenderer>();
    rope->mesh = engine::CreateTubeMesh(desc);
    rope->material = colour;
    for (int i = 0; i < kBones; ++i) {
      // The order matters: entry i moves the vertices weighted to bone i of the mesh. All bones
      // are siblings under the rope object, so moving one does not drag the others along.
      rope->bones.emplace_back(&GameObject::Create("Bone", &ropeObject.transform()).transform());
    }
  }

  /// Lays the bones on a half circle of the given radius around centre, facing the camera.
  void Arc(const glm::vec3& centre, float radius) {
    // Angles run from 0 to pi, so with radius 2 bone 0 lands 2 units to +x of centre and bone 11 2
    // units to -x. Neighbours are then about 0.57 apart, close to the mesh's spacing of 0.5.
    for (int i = 0; i < kBones; ++i) {
      const float a = glm::pi<float>() * i / (kBones - 1);
      Bone(i).SetPosition(centre + glm::vec3(std::cos(a), std::sin(a), 0.0f) * radius);
    }
    // A second loop, because each bone aims at the final position of the next one. The last bone
    // has no successor and keeps the rotation it had.
    for (int i = 0; i + 1 < kBones; ++i) Bone(i).LookAt(Bone(i + 1));
  }

  engine::Transform& Bone(int i) const { return *rope->bones[static_cast<std::size_t>(i)].get(); }

  static constexpr Color kRope{1.0f, 0.6f, 0.1f, 1.0f};
  engine::Camera* camera = nullptr;
  engine::SkinnedMeshRenderer* rope = nullptr;
};

TEST_F(SkinnedRenderTest, TheRopeFollowsItsBonesOnScreen) {
  Arc({0, -1, 0}, 2.0f);
  const engine::Bitmap image = Frame("arc");
  // The two end bones are left out, as the rope's outline runs close by them.
  for (int i = 1; i + 1 < kBones; ++i) {
    const glm::ivec2 p = PixelOf(*camera, Bone(i).position());
    EXPECT_TRUE(Near(image.Pixel(p.x, p.y), kRope, 0.01f)) << "bone " << i;
  }
  // Where the unbent tube would lie (along +z from the rope's object) there is nothing.
  const glm::ivec2 centre = PixelOf(*camera, {0, -1, 0});
  EXPECT_TRUE(Near(image.Pixel(centre.x, centre.y), {0, 0, 0, 1}, 0.01f));
  EXPECT_EQ(render->lastStats().skinnedVertices, rope->mesh->vertexCount());
}

TEST_F(SkinnedRenderTest, FarAwayItDrawsACoarserLevelAndStaysVisible) {
  Arc({0, -1, 0}, 2.0f);
  Frame("near");
  const int nearTriangles = render->lastStats().triangles;
  // The camera stands at z = -10, so the rope goes from 10 to 100 units away, ten times as far.
  Arc({0, -8, 90}, 2.0f);
  const engine::Bitmap far = Frame("far");
  EXPECT_LT(render->lastStats().triangles, nearTriangles / 2);
  const glm::ivec2 top = PixelOf(*camera, Bone(kBones / 2).position());
  // The rope's red is 1 and the background's is 0, so 0.3 still passes when the thin rope covers
  // only part of these pixels.
  EXPECT_GT(far.Average(top.x - 1, top.y - 1, top.x + 2, top.y + 2).r, 0.3f) << "still there";

  // Out of view entirely: not even skinned.
  Arc({0, 0, -30}, 2.0f);
  Frame("behind");
  EXPECT_EQ(render->lastStats().skinnedVertices, 0);
}

// Pixels that are not the background.
std::vector<bool> Covered(const engine::Bitmap& image) {
  std::vector<bool> covered;
  for (int y = 0; y < image.height; ++y) {
    // Red alone tells rope from background here. Pixels are stored row by row, so two images of
    // the same size can be compared index by index.
    for (int x = 0; x < image.width; ++x) covered.push_back(image.Pixel(x, y).r > 0.1f);
  }
  return covered;
}

TEST_F(SkinnedRenderTest, TheRibbonCoversWhatTheTubeWould) {
  Arc({0, -1, 0}, 2.0f);
  engine::TubeMeshDesc desc;
  desc.boneCount = kBones;
  desc.boneSpacing = 0.5f;
  desc.radius = 0.2f;
  desc.ribbon = false;
  rope->mesh = engine::CreateTubeMesh(desc);
  const std::vector<bool> tube = Covered(Frame("tube"));
  desc.ribbon = true;
  // Level 0 makes even the closest level a ribbon; otherwise this near view could still draw the
  // tube. The bones and camera stay put, so only the mesh differs between the two frames.
  desc.ribbonFromLevel = 0;
  rope->mesh = engine::CreateTubeMesh(desc);
  const std::vector<bool> ribbon = Covered(Frame("ribbon"));
  EXPECT_EQ(render->lastStats().skinnedVertices, 2 * kBones + 6) << "two vertices per bone, three per round end";
  int tubePixels = 0;
  int different = 0;
  for (std::size_t i = 0; i < tube.size(); ++i) {
    tubePixels += tube[i];
    different += tube[i] != ribbon[i];
  }
  // Without enough tube pixels the ratio below would say little about the shapes.
  ASSERT_GT(tubePixels, 500);
  // Only the edges of the tube's facets and of the ends differ.
  EXPECT_LT(different, tubePixels / 10) << different << " of " << tubePixels;
}

TEST_F(SkinnedRenderTest, ARopeCastsItsShadowThroughItsRibbon) {
  // A straight rope across the view, above a floor, lit from straight above.
  for (int i = 0; i < kBones; ++i) Bone(i).SetPosition({-2.75f + 0.5f * static_cast<float>(i), 1.0f, 0.0f});
  for (int i = 0; i + 1 < kBones; ++i) Bone(i).LookAt(Bone(i + 1));
  rope->material = Lit(kRope);
  MakeShape(engine::PrimitiveType::Cube, {0, -0.5f, 0}, {20, 1, 20}, Lit({0.5f, 0.5f, 0.5f, 1}));
  MakeSun({0.0f, -1.0f, 0.0001f}, engine::LightShadows::Soft);
  camera->transform().SetPosition({0, 8, -6});
  // Aiming comes after moving, since the direction depends on where the camera stands. From here
  // the line of sight to the floor under the rope passes z = -0.75 at the rope's height, so the
  // rope does not hide its own shadow.
  camera->transform().LookAt(glm::vec3(0, 0, 0));
  const engine::Bitmap image = Frame("shadow");
  ASSERT_GT(render->lastStats().shadowCasters, 0);
  // x = 0.25 is exactly below bone 6 (-2.75 + 6 * 0.5). The second point has the same x but lies
  // 1.5 units to the side, clear of the shadow.
  const glm::ivec2 under = PixelOf(*camera, {0.25f, 0.0f, 0.0f});
  const glm::ivec2 beside = PixelOf(*camera, {0.25f, 0.0f, -1.5f});
  const float shaded = image.Average(under.x - 1, under.y - 1, under.x + 2, under.y + 2).r;
  const float lit = image.Average(beside.x - 1, beside.y - 1, beside.x + 2, beside.y + 2).r;
  EXPECT_LT(shaded, lit * 0.85f) << "the floor under the rope is in its shadow";
}

TEST_F(SkinnedRenderTest, BrokenContentIsLoggedOnceAndTheRestIsDrawn) {
  Arc({0, -1, 0}, 2.0f);
  // A copy, so that the bad index 400 does not get into the primitive cube itself.
  auto broken = std::make_shared<engine::Mesh>(*engine::PrimitiveMesh(engine::PrimitiveType::Cube));
  broken->name = "broken";
  broken->SetTriangles({0, 1, 400});
  MakeShape(engine::PrimitiveType::Cube, {3, 3, 0}, glm::vec3(1), Lit({1, 1, 1, 1})).mesh = broken;
  MakeShape(engine::PrimitiveType::Cube, {-3, 3, 0}, glm::vec3(1), nullptr);
  rope->bones.pop_back();  // one bone short of the mesh's bind poses

  engine::LogCapture log;
  Frame("broken 1");
  // The second frame meets the same three mistakes again, so a count of 1 below shows that they
  // are not logged per frame.
  const engine::Bitmap image = Frame("broken 2");
  EXPECT_EQ(log.Count("'broken' cannot be drawn"), 1);
  EXPECT_EQ(log.Count("has no material"), 1);
  EXPECT_EQ(log.Count("11 bones for the 12"), 1);
  const glm::ivec2 p = PixelOf(*camera, Bone(3).position());
  EXPECT_TRUE(Near(image.Pixel(p.x, p.y), kRope, 0.01f)) << "the rope is still drawn";
}

TEST_F(SkinnedRenderTest, TheScreenReadBackIsTheFrameAndSavesAsPng) {
  Arc({0, -1, 0}, 2.0f);
  const engine::Bitmap image = Frame("read back");
  const std::string path = (std::filesystem::temp_directory_path() / "strand_screenshot_test.png").string();
  ASSERT_TRUE(image.SavePng(path));
  const std::optional<engine::Bitmap> loaded = engine::Bitmap::Load(path);
  // Removed before the assertion, so a failed load does not leave the file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->width, kWidth);
  EXPECT_EQ(loaded->height, kHeight);
  EXPECT_EQ(loaded->pixels, image.pixels);
}

TEST_F(SkinnedRenderTest, ResolutionRequestsResizeTheWindowAndTheFrame) {
  // The last argument asks for full screen, which the expectation below shows is not granted on a
  // desktop.
  engine::Screen::SetResolution(90, 160, true);
  EXPECT_EQ(engine::Screen::width(), 90);
  EXPECT_EQ(engine::Screen::height(), 160);
  EXPECT_FALSE(engine::Screen::fullScreen()) << "a desktop window stays a window";
  const engine::Bitmap image = Frame("resized");
  EXPECT_EQ(image.width, 90);
  EXPECT_EQ(image.height, 160);
}

}  // namespace
}  // namespace render_test
