/*
 * Raises the level-loaded event by hand and checks how the chosen theme reaches the render
 * settings, the directional light, the water renderer and the subscribed receivers. A typical
 * fixture test fills the theme list with Themes, creates receivers, steps a frame so that they
 * subscribe, then calls LevelLoaded and reads the results straight away. Expected materials are
 * loaded again by name, so the comparisons rely on repeated loads giving the same object. The last
 * test does without the fixture and walks the themes directory of the content root.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/registry/EngineComponents.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Content.h"
#include "engine/tasks/TaskScheduler.h"
#include "game/core/GameC.h"
#include "game/effects/LevelVisualSettings.h"
#include "game/effects/RecieveMaterialFromVisualSettings.h"
#include "game/effects/VisualSettingChanger.h"
#include "game/registry/GameComponents.h"
#include "tests/support/ContentFixture.h"

namespace {

using engine::Assets;
using engine::Material;

// A light, a water surface and a changer around a game controller whose level-loaded event the
// test raises itself; themes and their materials are small content files.
class VisualSettingChangerTest : public testing_support::ContentFixture {
 protected:
  // The game controller and the changer must both exist before the closing Step, because the
  // changer subscribes to the controller's event during that frame; a LevelLoaded raised earlier
  // would not reach it.
  VisualSettingChangerTest() {
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    world.AddSystem<engine::TaskScheduler>(world);
    render = &world.AddSystem<engine::RenderSystem>(world);
    Write("materials/sky_a.json", R"({"shader": "GradientSky"})");
    Write("materials/sky_b.json", R"({"shader": "GradientSky"})");
    Write("materials/water_a.json", R"({"color": "#0000FF"})");
    Write("materials/edge_a.json", R"({"color": "#FF0000"})");
    Write("materials/edge_b.json", R"({"color": "#00FF00"})");
    Write("materials/own.json", R"({"color": "#FFFFFF"})");
    Write("themes/full.json", R"({
      "skyboxMaterial": "sky_a", "shadowColor": "#102030", "lightColor": "#FFEECC", "lightIntensity": 1.5,
      "enableFog": true, "fogColor": "#AABBCC", "fogMode": "ExponentialSquared", "fogDensity": 0.05,
      "fogStartDistance": 12, "fogEndDistance": 99, "waterMaterial": "water_a", "objectsMaterial": "edge_a"})");
    // Sky, water and objects material left out, fog off, other values set.
    Write("themes/bare.json", R"({"shadowColor": "#405060", "lightIntensity": 0.5, "fogColor": "#111111",
      "fogDensity": 0.9, "fogStartDistance": 1, "fogEndDistance": 2})");
    // Differs from full in sky, edges and intensity, so a test can tell from one of these values
    // which theme was applied last.
    Write("themes/b.json", R"({"skyboxMaterial": "sky_b", "objectsMaterial": "edge_b", "lightIntensity": 2})");

    game = &engine::GameObject::Create("GameC").AddComponent<GameC>();
    light = &engine::GameObject::Create("Sun").AddComponent<engine::Light>();
    water = &engine::GameObject::Create("Water").AddComponent<engine::MeshRenderer>();
    // Kept as a handle so that tests can tell an untouched renderer from one that was given a
    // theme's material.
    ownMaterial = Assets::Load<Material>("own");
    water->material = ownMaterial;
    engine::GameObject& host = engine::GameObject::Create("Visual Settings");
    changer = &host.AddComponent<VisualSettingChanger>();
    changer->directionalLight = light;
    changer->waterMeshRenderer = water;
    Step();  // the changer starts listening
  }

  // Replaces the list rather than adding to it, and keeps the order of the names, which decides
  // the scene each theme belongs to.
  void Themes(const std::vector<std::string>& names) {
    changer->levelsVisualSettings.clear();
    for (const std::string& name : names)
      changer->levelsVisualSettings.push_back(Assets::Load<LevelVisualSettings>(name));
  }

  // The new component subscribes only when it starts, so callers need a Step between this and
  // LevelLoaded. It is given no target and therefore works on the renderer of its own object.
  engine::MeshRenderer& Receiver(const std::string& name) {
    engine::GameObject& go = engine::GameObject::Create(name);
    auto& renderer = go.AddComponent<engine::MeshRenderer>();
    renderer.material = ownMaterial;
    go.AddComponent<RecieveMaterialFromVisualSettings>();
    return renderer;
  }

  // Handlers run inside Invoke, which is why tests read the outcome without another Step.
  void LevelLoaded(int sceneId) { game->OnLevelLoaded.Invoke(sceneId); }
  engine::RenderSettings& settings() { return render->settings; }

  engine::RenderSystem* render = nullptr;
  GameC* game = nullptr;
  engine::Light* light = nullptr;
  engine::MeshRenderer* water = nullptr;
  VisualSettingChanger* changer = nullptr;
  std::shared_ptr<Material> ownMaterial;
};

TEST_F(VisualSettingChangerTest, AppliesEveryFieldOfTheTheme) {
  Themes({"full"});
  engine::MeshRenderer& edge = Receiver("Edge");
  // The theme asks for ExponentialSquared, so a different mode has to be in place first; otherwise
  // the fog mode check could not tell an ignored field from an applied one.
  settings().fogMode = engine::FogMode::Linear;
  Step();
  LevelLoaded(1);

  const LevelVisualSettings& theme = *changer->levelsVisualSettings[0];
  EXPECT_EQ(settings().skybox, Assets::Load<Material>("sky_a"));
  EXPECT_EQ(settings().subtractiveShadowColor, theme.shadowColor);
  // Hex pairs are scaled by 255: EE is 238, so green is 238 / 255, about 0.933. A colour written
  // without an alpha pair comes out opaque.
  EXPECT_EQ(light->color, engine::Color(1.0f, 0xEE / 255.0f, 0xCC / 255.0f, 1.0f));
  EXPECT_FLOAT_EQ(light->intensity, 1.5f);
  EXPECT_TRUE(settings().fog);
  EXPECT_EQ(settings().fogColor, theme.fogColor);
  EXPECT_FLOAT_EQ(settings().fogDensity, 0.05f);
  EXPECT_FLOAT_EQ(settings().fogStartDistance, 12.0f);
  EXPECT_FLOAT_EQ(settings().fogEndDistance, 99.0f);
  EXPECT_EQ(settings().fogMode, engine::FogMode::Linear) << "the theme's fog mode is not applied";
  EXPECT_EQ(water->material, Assets::Load<Material>("water_a"));
  EXPECT_EQ(edge.material, Assets::Load<Material>("edge_a"));
}

TEST_F(VisualSettingChangerTest, ThemesFollowTheLevelSceneInAuthoredOrder) {
  Themes({"full", "bare", "b"});
  // With three themes the expected index is (scene - 1) mod 3: scene 2 gives 1, while scenes 4 and
  // 7 give 0 and so return to full. The three intensities differ, so one number identifies the
  // theme.
  const std::vector<std::pair<int, float>> cases{{1, 1.5f}, {2, 0.5f}, {3, 2.0f}, {4, 1.5f}, {7, 1.5f}};
  for (const auto& [sceneId, intensity] : cases) {
    LevelLoaded(sceneId);
    EXPECT_FLOAT_EQ(light->intensity, intensity) << "scene " << sceneId;
  }
}

TEST_F(VisualSettingChangerTest, WhatAThemeLeavesOutKeepsThePreviousLook) {
  Themes({"full", "bare"});
  engine::MeshRenderer& edge = Receiver("Edge");
  Step();
  // Scene 1 lays down the full look and scene 2 applies bare over it, so a value that survives can
  // only come from the first load.
  LevelLoaded(1);
  LevelLoaded(2);
  EXPECT_EQ(settings().skybox, Assets::Load<Material>("sky_a")) << "no sky: the sky stays";
  EXPECT_EQ(water->material, Assets::Load<Material>("water_a")) << "no water material: the water stays";
  EXPECT_EQ(edge.material, Assets::Load<Material>("edge_a")) << "no objects material: receivers stay";
  EXPECT_EQ(settings().subtractiveShadowColor, changer->levelsVisualSettings[1]->shadowColor);
  // The bare theme does not mention enableFog, so this also checks that the field defaults to off.
  // Its density of 0.9 and distances of 1 and 2 must then be ignored: the checks below still find
  // 0.05, 12 and 99.
  EXPECT_FALSE(settings().fog);
  EXPECT_EQ(settings().fogColor, changer->levelsVisualSettings[0]->fogColor) << "fog off keeps the fog values";
  EXPECT_FLOAT_EQ(settings().fogDensity, 0.05f);
  EXPECT_FLOAT_EQ(settings().fogStartDistance, 12.0f);
  EXPECT_FLOAT_EQ(settings().fogEndDistance, 99.0f);
}

TEST_F(VisualSettingChangerTest, WithoutLightOrWaterTheRestStillApplies) {
  Themes({"full"});
  // Only the changer's links are cleared. The objects live on, so the fixture's own pointers can
  // still show that the light kept intensity 1 and the water kept its material.
  changer->directionalLight = nullptr;
  changer->waterMeshRenderer = nullptr;
  LevelLoaded(1);
  EXPECT_FLOAT_EQ(light->intensity, 1.0f);
  EXPECT_EQ(light->color, engine::Color(1.0f));
  EXPECT_EQ(water->material, ownMaterial);
  EXPECT_EQ(settings().skybox, Assets::Load<Material>("sky_a"));
}

TEST_F(VisualSettingChangerTest, WithoutThemesALoadChangesNothing) {
  Themes({});
  // A copy, since settings() returns a reference and comparing that with itself would pass
  // whatever the load did. With no themes there is no valid index, so the handler has to leave
  // before picking one.
  const engine::RenderSettings before = settings();
  LevelLoaded(1);
  EXPECT_EQ(settings().skybox, before.skybox);
  EXPECT_EQ(settings().subtractiveShadowColor, before.subtractiveShadowColor);
  EXPECT_EQ(settings().fog, before.fog);
  EXPECT_FLOAT_EQ(light->intensity, 1.0f);
  EXPECT_EQ(water->material, ownMaterial);
}

TEST_F(VisualSettingChangerTest, RandomThemesComeFromTheList) {
  Themes({"full", "b"});
  changer->randomSettings = true;
  // Slot 0 counts loads that left sky_a in place, slot 1 the others. If both themes are equally
  // likely, the chance that one of them is missing from 40 draws is 2 / 2^40, so a random failure
  // is practically ruled out.
  std::vector<int> seen(2, 0);
  for (int i = 0; i < 40; ++i) {
    LevelLoaded(1);
    ++seen[settings().skybox == Assets::Load<Material>("sky_a") ? 0 : 1];
  }
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0) << "scene 1 alone would always give the first theme";
}

TEST_F(VisualSettingChangerTest, ReceiversTakeTheMaterialOnlyWhileTheyLive) {
  Themes({"full", "b"});
  engine::MeshRenderer& kept = Receiver("Kept");
  engine::MeshRenderer& doomed = Receiver("Doomed");
  Step();
  LevelLoaded(1);
  EXPECT_EQ(doomed.material, Assets::Load<Material>("edge_a"));
  engine::Destroy(doomed.gameObject());
  // Destruction completes during this frame, which also removes the subscription; doomed must not
  // be touched afterwards.
  Step();
  // A receiver that starts after a theme was applied keeps its own material until the next one.
  engine::MeshRenderer& late = Receiver("Late");
  Step();
  EXPECT_EQ(late.material, ownMaterial);
  LevelLoaded(2);
  EXPECT_EQ(kept.material, Assets::Load<Material>("edge_b"));
  EXPECT_EQ(late.material, Assets::Load<Material>("edge_b"));
  // Kept and Late remain; three would mean that the event still held a callback into a destroyed
  // component.
  EXPECT_EQ(changer->OnSettingsApply.size(), 2u) << "the destroyed receiver unsubscribed";
}

TEST_F(VisualSettingChangerTest, ReceiverTargetsTheRendererItIsGiven) {
  Themes({"full"});
  engine::GameObject& go = engine::GameObject::Create("Sign");
  // Inactive while it is put together, so that the component finds meshRenderer already set when
  // it wakes. Otherwise it could settle on the renderer of its own object first.
  go.SetActive(false);
  auto& own = go.AddComponent<engine::MeshRenderer>();
  engine::MeshRenderer& other = engine::GameObject::Create("Other").AddComponent<engine::MeshRenderer>();
  go.AddComponent<RecieveMaterialFromVisualSettings>().meshRenderer = &other;
  go.SetActive(true);
  Step();
  LevelLoaded(1);
  EXPECT_EQ(other.material, Assets::Load<Material>("edge_a"));
  // This renderer was never given a material, so null shows that the theme passed it by.
  EXPECT_EQ(own.material, nullptr);
}

// The shipped themes: every one loads without a complaint and sets a sky, water and edges.
TEST(ShippedThemes, EveryThemeLoadsWithItsMaterials) {
  // No fixture here, so the world has to be created and the component types registered by hand
  // before anything is loaded.
  engine::World world;
  engine::RegisterEngineComponents();
  RegisterGameComponents();
  const auto root = engine::Content::root();
  ASSERT_TRUE(std::filesystem::exists(root / "themes")) << root;
  int themes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(root / "themes")) {
    // A fresh capture for each theme, opened before the load, ties any message to the file that
    // caused it.
    engine::LogCapture log;
    const std::string name = entry.path().stem().string();
    auto theme = Assets::Load<LevelVisualSettings>(name);
    ASSERT_TRUE(theme) << name;
    EXPECT_TRUE(log.entries().empty()) << name << ": " << log.Text();
    // Has to be fatal, because the next check dereferences the sky material.
    ASSERT_TRUE(theme->skyboxMaterial && theme->waterMaterial && theme->objectsMaterial) << name;
    EXPECT_EQ(theme->skyboxMaterial->shader, engine::MaterialShader::GradientSky) << name;
    EXPECT_TRUE(theme->enableFog) << name << ": the far track fades into the sky";
    EXPECT_LT(theme->fogStartDistance, theme->fogEndDistance) << name;
    ++themes;
  }
  // An empty directory would skip the loop and pass without this count.
  EXPECT_GE(themes, 6);
}

}  // namespace
