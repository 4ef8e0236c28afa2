// The render system without a GPU: what a frame would draw, the world's settings, and render
// components copied by Instantiate.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Instantiate.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::GameObject;

// Creates objects in the fixture's world and checks which of their components the render system
// gathers into a frame. A test either calls CollectFrame and compares the lists, or calls Step,
// which runs the render stage and hands the frame to the backend; RecordingBackend takes that
// place and stores what it received. Objects are created without naming a world, so they belong to
// the current one, as do the settings from RenderSettings::current().
class RenderSystemTest : public testing_support::WorldFixture {
 protected:
  // Initialised after the base fixture, so the world already exists. The world keeps the system;
  // this is only a reference to it.
  engine::RenderSystem& render = world.AddSystem<engine::RenderSystem>(world);
};

/// A backend that keeps what it was asked to draw.
class RecordingBackend final : public engine::RenderBackend {
 public:
  // Copies plain numbers out of the frame instead of keeping it, since the frame's lists hold raw
  // pointers to components that may be destroyed later.
  void Render(const engine::RenderFrame& frame) override {
    ++frames;
    renderers = frame.renderers.size();
    size = {frame.screenWidth, frame.screenHeight};
  }
  std::optional<engine::Bitmap> ReadScreen() override { return std::nullopt; }
  const engine::RenderStats& stats() const override { return stats_; }
  int frames = 0;
  std::size_t renderers = 0;
  glm::ivec2 size{0};

 private:
  engine::RenderStats stats_;
};

// Cameras come by rising depth and lights by falling intensity. Both are created in the opposite
// order here, so a list left in creation order would fail.
TEST_F(RenderSystemTest, AFrameHoldsTheEnabledPartsOfActiveObjectsInDrawingOrder) {
  auto camera = [](const char* name, float depth) -> engine::Camera& {
    engine::Camera& c = GameObject::Create(name).AddComponent<engine::Camera>();
    c.depth = depth;
    return c;
  };
  engine::Camera& overlay = camera("overlay", 5.0f);
  engine::Camera& base = camera("base", -1.0f);
  // Its depth lies between the other two, so it would show up in the middle of the list if
  // disabled cameras were kept.
  engine::Camera& off = camera("off", 0.0f);
  off.SetEnabled(false);

  auto light = [](float intensity) -> engine::Light& {
    engine::Light& l = GameObject::Create("light").AddComponent<engine::Light>();
    l.intensity = intensity;
    return l;
  };
  engine::Light& dim = light(0.5f);
  engine::Light& bright = light(2.0f);
  light(0.0f);  // gives no light

  engine::MeshRenderer& shown = GameObject::Create("shown").AddComponent<engine::MeshRenderer>();
  GameObject& parent = GameObject::Create("hidden parent");
  GameObject::Create("child", &parent.transform()).AddComponent<engine::MeshRenderer>();
  // Only the parent is switched off; the child's renderer stays enabled itself and has to drop out
  // because of its parent.
  parent.SetActive(false);

  const engine::RenderFrame frame = render.CollectFrame();
  EXPECT_EQ(frame.cameras, (std::vector<engine::Camera*>{&base, &overlay}));
  EXPECT_EQ(frame.lights, (std::vector<engine::Light*>{&bright, &dim}));
  EXPECT_EQ(frame.renderers, (std::vector<engine::Renderer*>{&shown}));
  // The frame points at the system's own settings and holds no copy.
  EXPECT_EQ(frame.settings, &render.settings);
  EXPECT_EQ(frame.pipeline, render.pipeline.get());

  parent.SetActive(true);
  EXPECT_EQ(render.CollectFrame().renderers.size(), 2u) << "reactivated objects are drawn again";
  engine::Destroy(shown.gameObject());
  // The step lets the destruction take effect before the next count. What remains is the child's
  // renderer.
  Step();
  EXPECT_EQ(render.CollectFrame().renderers.size(), 1u);
}

TEST_F(RenderSystemTest, TheRenderStageHandsEachFrameToTheBackend) {
  auto backend = std::make_unique<RecordingBackend>();
  // Taken before the move, which empties the unique_ptr. It is valid only while the render system
  // holds this backend, so it is not read after SetBackend(nullptr) below.
  RecordingBackend& recorded = *backend;
  render.SetBackend(std::move(backend));
  GameObject::Create("thing").AddComponent<engine::MeshRenderer>();
  // Each step renders once, so three steps make three frames.
  Step(3);
  EXPECT_EQ(recorded.frames, 3);
  EXPECT_EQ(recorded.renderers, 1u);

  // The frame fills the screen until the window says its drawable area is larger (high DPI).
  engine::Screen::SetResolution(540, 960, false);
  // The size is recorded inside Render, so a change shows only after another step.
  Step();
  EXPECT_EQ(recorded.size, glm::ivec2(540, 960));
  // Twice the resolution set above; from here on the output size takes precedence over the
  // screen's.
  render.SetOutputSize(1080, 1920);
  Step();
  EXPECT_EQ(recorded.size, glm::ivec2(1080, 1920));

  render.SetBackend(nullptr);  // back to the null renderer
  Step();
  EXPECT_FALSE(render.backend().ReadScreen().has_value()) << "the null renderer has no screen";
}

TEST_F(RenderSystemTest, RenderSettingsAreTheCurrentWorlds) {
  // Written through the static accessor and read through the member, to show that both are the
  // same object.
  engine::RenderSettings::current().fog = true;
  EXPECT_TRUE(render.settings.fog);

  // The newly made world becomes the current one, so the next call to current() finds no render
  // system.
  engine::World bare;  // no render system
  engine::LogCapture log;
  engine::RenderSettings& standIn = engine::RenderSettings::current();
  // The reference must still be usable without a render system, and this write must not reach the
  // first world, whose density stays at 0.01.
  standIn.fogDensity = 0.5f;
  EXPECT_TRUE(log.Contains("without a RenderSystem", engine::LogLevel::Error));
  EXPECT_FLOAT_EQ(render.settings.fogDensity, 0.01f) << "the stand-in is not another world's";
}

TEST_F(RenderSystemTest, InstantiateCopiesRenderComponentsAndRemapsBones) {
  auto material = std::make_shared<engine::Material>();
  GameObject& original = GameObject::CreateTemplate("Rope");
  auto& skinned = original.AddComponent<engine::SkinnedMeshRenderer>();
  skinned.material = material;
  skinned.mesh = engine::PrimitiveMesh(engine::PrimitiveType::Cube);
  skinned.castShadows = false;
  for (int i = 0; i < 3; ++i) {
    GameObject& bone = GameObject::CreateTemplate("Bone");
    bone.transform().SetParent(&original.transform());
    // Bones are added in the same order as the children, so bone i is child i. The comparison with
    // the copy's children depends on that.
    skinned.bones.emplace_back(&bone.transform());
  }
  auto& light = original.AddComponent<engine::Light>();
  light.shadows = engine::LightShadows::Soft;
  light.color = {1, 0.5f, 0.25f, 1};
  auto& camera = original.AddComponent<engine::Camera>();
  camera.fieldOfView = 35.0f;
  camera.clearFlags = engine::CameraClearFlags::SolidColor;
  auto& mesh = original.AddComponent<engine::MeshRenderer>();
  mesh.mesh = engine::PrimitiveMesh(engine::PrimitiveType::Sphere);
  mesh.receiveShadows = false;

  GameObject& copy = engine::Instantiate(original);
  auto* copiedSkin = copy.GetComponent<engine::SkinnedMeshRenderer>();
  ASSERT_NE(copiedSkin, nullptr);
  EXPECT_EQ(copiedSkin->material, material) << "materials are shared assets";
  EXPECT_EQ(copiedSkin->mesh, skinned.mesh);
  EXPECT_FALSE(copiedSkin->castShadows);
  ASSERT_EQ(copiedSkin->bones.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // All three bones have the same name, so they are told apart by child index. A pointer still
    // leading to the original's bone would fail here.
    EXPECT_EQ(copiedSkin->bones[i].get(), copy.transform().GetChild(static_cast<int>(i))) << "bones of the copy";
  }
  EXPECT_EQ(copy.GetComponent<engine::Light>()->shadows, engine::LightShadows::Soft);
  EXPECT_EQ(copy.GetComponent<engine::Light>()->color, light.color);
  EXPECT_FLOAT_EQ(copy.GetComponent<engine::Camera>()->fieldOfView, 35.0f);
  EXPECT_EQ(copy.GetComponent<engine::Camera>()->clearFlags, engine::CameraClearFlags::SolidColor);
  EXPECT_EQ(copy.GetComponent<engine::MeshRenderer>()->mesh, mesh.mesh);
  EXPECT_FALSE(copy.GetComponent<engine::MeshRenderer>()->receiveShadows);

  // The template draws nothing; the copy does.
  EXPECT_EQ(render.CollectFrame().renderers.size(), 2u);
  EXPECT_EQ(render.CollectFrame().cameras.size(), 1u);
}

}  // namespace
