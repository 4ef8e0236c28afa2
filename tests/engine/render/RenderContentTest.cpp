// Render components and assets named by content files.

#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/registry/EngineComponents.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/ContentFixture.h"

namespace {

using engine::Assets;
using engine::LogLevel;

// Turns JSON files written into a temporary content folder into render assets and components, and
// checks each value that arrives. The first three tests call Assets::Load directly for materials
// and meshes; the last two build scenes, where component fields name assets and must end up
// holding the same shared pointers that Assets::Load returns. A test writes its files before the
// load that reads them, and starts its LogCapture before the calls whose messages it looks for.
// The asset cache is static, so the fixture empties it before and after each test.
class RenderContentTest : public testing_support::ContentFixture {
 protected:
  RenderContentTest() {
    // Assets are cached by name, so one left by an earlier test would be returned instead of the
    // file this test writes.
    Assets::Clear();
    // Scene files name components by strings such as "Camera", so the types have to be registered
    // before a scene is built.
    engine::RegisterEngineComponents();
  }
  // Runs before the base fixture is torn down, so the assets are released while its world still
  // exists. Two tests write a different meshes/rope.json, and the second must not get the first
  // one's mesh.
  ~RenderContentTest() override { Assets::Clear(); }
};

TEST_F(RenderContentTest, MaterialFilesSetEveryFieldAndNameTheirTexture) {
  engine::Bitmap pixels;
  pixels.width = pixels.height = 1;
  // Four bytes make the single pixel of a 1 × 1 image. The width of 1 is what later shows that
  // this picture was loaded.
  pixels.pixels = {10, 20, 30, 255};
  // The texture has to be on disk before the material is loaded, since the material names it. It
  // names only "track.png"; the textures folder is implied by the asset type.
  std::filesystem::create_directories(dir() / "textures");
  ASSERT_TRUE(pixels.SavePng((dir() / "textures" / "track.png").string()));
  Write("materials/road.json", R"({"shader": "Unlit", "surfaceType": "Transparent", "color": "#FF8000C0",
                                   "emissionColor": [0.1, 0.2, 0.3, 1], "mainTexture": "track.png",
                                   "mainTextureScale": [4, 8], "sky": {"exponent": 2}})");
  const std::shared_ptr<engine::Material> road = Assets::Load<engine::Material>("road");
  ASSERT_NE(road, nullptr);
  EXPECT_EQ(road->name, "road");
  EXPECT_EQ(road->shader, engine::MaterialShader::Unlit);
  EXPECT_TRUE(road->isTransparent());
  // The second hex pair, 80, is 128 and the fourth, C0, is 192, so green is about 0.502 and alpha
  // about 0.753. This pins both the division by 255 and alpha as the last pair.
  EXPECT_NEAR(road->color.g, 128.0f / 255.0f, 1e-4f);
  EXPECT_NEAR(road->color.a, 192.0f / 255.0f, 1e-4f);
  EXPECT_FLOAT_EQ(road->emissionColor.b, 0.3f);
  EXPECT_EQ(road->mainTextureScale, glm::vec2(4, 8));
  EXPECT_FLOAT_EQ(road->sky.exponent, 2.0f);
  ASSERT_NE(road->mainTexture, nullptr);
  EXPECT_EQ(road->mainTexture->width(), 1);
  EXPECT_EQ(Assets::Load<engine::Material>("road"), road) << "loaded once, then shared";
}

TEST_F(RenderContentTest, MistakesInAssetFilesAreLoggedWithTheFile) {
  // One key that no material field has, and one known key with a value that names no shader: both
  // must be reported, and neither may stop the load.
  Write("materials/odd.json", R"({"colour": [1, 0, 0, 1], "shader": "Glossy"})");
  engine::LogCapture log;
  const std::shared_ptr<engine::Material> odd = Assets::Load<engine::Material>("odd");
  ASSERT_NE(odd, nullptr) << "what can be read is kept";
  // A shader name that matches nothing leaves the material at Lit.
  EXPECT_EQ(odd->shader, engine::MaterialShader::Lit);
  EXPECT_TRUE(log.Contains("materials/odd.json: field 'colour'", LogLevel::Error));
  EXPECT_TRUE(log.Contains("materials/odd.json: field 'shader'", LogLevel::Error));

  // Three loads that must give null: a file that does not exist, a path that climbs out of the
  // content folder, and a mesh file whose shape is unknown.
  EXPECT_EQ(Assets::Load<engine::Material>("missing"), nullptr);
  EXPECT_EQ(Assets::Load<engine::Texture>("../outside.png"), nullptr);
  Write("meshes/blob.json", R"({"sphere": {}})");
  EXPECT_EQ(Assets::Load<engine::Mesh>("blob"), nullptr);
  // One message for each of the three failed loads, in the same order.
  EXPECT_TRUE(log.Contains("materials/missing.json", LogLevel::Error));
  EXPECT_TRUE(log.Contains("not a content path", LogLevel::Error));
  EXPECT_TRUE(log.Contains("meshes/blob.json", LogLevel::Error));
}

TEST_F(RenderContentTest, MeshesAreBuiltInShapesOrGeneratedTubes) {
  // No file is written for Capsule: the built-in name alone leads to the very mesh that
  // PrimitiveMesh returns.
  EXPECT_EQ(Assets::Load<engine::Mesh>("Capsule"), engine::PrimitiveMesh(engine::PrimitiveType::Capsule));
  Write("meshes/rope.json", R"({"tube": {"boneCount": 7, "boneSpacing": 0.5, "sides": 6, "caps": false}})");
  const std::shared_ptr<engine::Mesh> rope = Assets::Load<engine::Mesh>("rope");
  ASSERT_NE(rope, nullptr);
  EXPECT_EQ(rope->name, "rope");
  EXPECT_EQ(rope->bindposes().size(), 7u);
  EXPECT_EQ(rope->vertexCount(), 7 * (6 + 1)) << "one ring of 6 sides (and a seam) per bone, no caps";
  // Seven bones leave six gaps of 0.5, so the tube is 3 long and reaches 1.5 to either side of its
  // middle.
  EXPECT_NEAR(rope->bounds().extents.z, 1.5f, 1e-4f);
}

TEST_F(RenderContentTest, SceneFilesBuildCamerasLightsAndRenderers) {
  // The scene below refers to both assets by name, so their files come first.
  Write("materials/red.json", R"({"color": [1, 0, 0, 1]})");
  Write("meshes/rope.json", R"({"tube": {"boneCount": 2}})");
  // The rope's bones refer to ids ("b0") that differ from the objects' names ("B0"), so a match by
  // name would not pass for a match by id.
  const auto scene = nlohmann::ordered_json::parse(R"({
    "name": "Level", "children": [
      {"name": "Main Camera", "tag": "MainCamera",
       "components": [{"type": "Camera", "fieldOfView": 40, "clearFlags": "SolidColor", "orthographic": false}]},
      {"name": "Sun", "components": [{"type": "Light", "shadows": "Soft", "intensity": 1.2}]},
      {"name": "Box", "components": [{"type": "MeshRenderer", "mesh": "Cube", "material": "red", "castShadows": false}]},
      {"name": "Rope", "id": "rope", "children": [{"name": "B0", "id": "b0"}, {"name": "B1", "id": "b1"}],
       "components": [{"type": "SkinnedMeshRenderer", "mesh": "rope", "material": "red",
                       "bones": [{"ref": "b0"}, {"ref": "b1"}]}]}
    ]})");
  engine::LogCapture log;
  engine::ObjectBuilder builder(world, "scenes/test.json", false);
  engine::GameObject* root = builder.Build(scene);
  // Has to follow Build; the error count and the bone references are read only afterwards.
  builder.Finish();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(builder.errorCount(), 0) << log.Text();

  const auto* camera = root->transform().Find("Main Camera")->GetComponent<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
  EXPECT_EQ(camera->clearFlags, engine::CameraClearFlags::SolidColor);
  EXPECT_EQ(root->transform().Find("Sun")->GetComponent<engine::Light>()->shadows, engine::LightShadows::Soft);
  const auto* box = root->transform().Find("Box")->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(box->mesh, engine::PrimitiveMesh(engine::PrimitiveType::Cube));
  // The cache returns the same pointer for the same name, so equality shows that the component
  // shares the asset and holds no copy of its own.
  EXPECT_EQ(box->material, Assets::Load<engine::Material>("red"));
  EXPECT_FALSE(box->castShadows);
  const engine::Transform& rope = *root->transform().Find("Rope");
  const auto* skinned = rope.GetComponent<engine::SkinnedMeshRenderer>();
  // Stops the test here if the count is wrong, because the next line indexes the second bone.
  ASSERT_EQ(skinned->bones.size(), 2u);
  EXPECT_EQ(skinned->bones[1].get(), rope.Find("B1"));
}

// A scene file sets the world's look: sky, ambient light, shadow colour, fog and the pipeline.
TEST_F(RenderContentTest, SceneRenderSettingsSetTheWorldsLookAndPipeline) {
  // Added before any scene is loaded, because the scene's settings are written into this system.
  auto& render = world.AddSystem<engine::RenderSystem>(world);
  auto& scenes = world.AddSystem<engine::SceneManager>();
  Write("materials/dusk.json", R"({"shader": "GradientSky", "sky": {"top": "#102040", "sunSize": 3}})");
  Write("pipelines/fast.json", R"({"renderScale": 0.6, "shadowDistance": 25, "shadowResolution": 512})");
  Write("scenes/look.json", R"({"objects": [{"name": "Look", "components": [{"type": "SceneRenderSettings",
      "skybox": "dusk", "ambientLight": "#334455", "subtractiveShadowColor": "#405060", "fog": true,
      "fogColor": "#AABBCC", "fogMode": "Exponential", "fogDensity": 0.02, "fogStartDistance": 5,
      "fogEndDistance": 50, "pipeline": "fast"}]}]})");
  // Names no skybox and a pipeline without a file, so a single load shows what is reset and what
  // is kept.
  Write("scenes/plain.json", R"({"objects": [{"name": "Look", "components": [{"type": "SceneRenderSettings",
      "pipeline": "missing"}]}]})");
  // LoadScene takes a position in this list: 0 is the full look, 1 the plain one.
  scenes.SetBuildList({"scenes/look.json", "scenes/plain.json"});
  engine::LogCapture log;
  ASSERT_NE(scenes.LoadScene(0), nullptr);
  EXPECT_FALSE(log.Contains("", LogLevel::Error)) << log.Text();
  EXPECT_FALSE(log.Contains("", LogLevel::Warning)) << log.Text();

  const engine::RenderSettings& s = render.settings;
  EXPECT_EQ(s.skybox, Assets::Load<engine::Material>("dusk"));
  EXPECT_FLOAT_EQ(s.skybox->sky.sunSize, 3.0f);
  // The last pair of "#334455" is 0x55, or 85, which gives about 0.333.
  EXPECT_NEAR(s.ambientLight.b, 0x55 / 255.0f, 1e-4f);
  EXPECT_NEAR(s.subtractiveShadowColor.r, 0x40 / 255.0f, 1e-4f);
  EXPECT_TRUE(s.fog);
  EXPECT_EQ(s.fogMode, engine::FogMode::Exponential);
  EXPECT_FLOAT_EQ(s.fogDensity, 0.02f);
  EXPECT_FLOAT_EQ(s.fogStartDistance, 5.0f);
  EXPECT_FLOAT_EQ(s.fogEndDistance, 50.0f);
  ASSERT_EQ(render.pipeline, Assets::Load<engine::RenderPipelineAsset>("fast")) << "the named asset, shared";
  EXPECT_FLOAT_EQ(render.pipeline->renderScale, 0.6f);
  EXPECT_EQ(render.pipeline->shadowResolution, 512);

  // A pipeline that cannot be read is logged and the world keeps the one it has.
  ASSERT_NE(scenes.LoadScene(1), nullptr);
  EXPECT_TRUE(log.Contains("pipelines/missing.json", LogLevel::Error)) << log.Text();
  EXPECT_EQ(render.pipeline, Assets::Load<engine::RenderPipelineAsset>("fast"));
  // The settings do not carry over: the skybox is null again because this scene names none, while
  // the pipeline above survived.
  EXPECT_EQ(render.settings.skybox, nullptr) << "the second scene's own settings";
}

}  // namespace
