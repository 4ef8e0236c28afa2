// The content that ships: every scene of the build list plays and every template loads without
// an error line, the levels carry the colliders the units run on, and the draw states the game
// prepares ahead are ones its renderer knows.

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "app/MainScene.h"
#include "app/Options.h"
#include "app/Run.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/DrawStateList.h"
#include "engine/render/gl/GlDrawState.h"
#include "engine/scene/Content.h"
#include "engine/scene/LayerTable.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::LayerMask;
using engine::LogLevel;

std::string ErrorLines(const engine::LogCapture& log) {
  std::string lines;
  for (const auto& entry : log.entries()) {
    if (entry.level == LogLevel::Error) lines += entry.message + "\n";
  }
  return lines;
}

// The scene files of the build list, as --scene names them (under scenes/, without ".json").
std::vector<std::string> BuildListScenes() {
  nlohmann::ordered_json build;
  if (!engine::Content::ReadJson("build.json", build)) return {};
  std::vector<std::string> names;
  for (const auto& file : build["scenes"]) {
    std::filesystem::path path = std::filesystem::path(file.get<std::string>()).lexically_relative("scenes");
    names.push_back(path.replace_extension().generic_string());
  }
  return names;
}

TEST(ShippedContent, EverySceneOfTheBuildListPlaysWithoutAnError) {
  const std::vector<std::string> scenes = BuildListScenes();
  ASSERT_GE(scenes.size(), 2u);
  for (std::size_t i = 1; i < scenes.size(); ++i) {
    platform_tests::TempFolder data;
    engine::LogCapture log;
    app::Options options;
    options.headless = true;
    options.frames = 150;  // the main scene starts, covers, loads the level and uncovers it
    options.dataDir = data.path().string();
    options.scene = scenes[i];
    EXPECT_EQ(app::Run(options), 0);
    EXPECT_TRUE(log.Contains("Scene 'main' loaded")) << log.Text();
    EXPECT_TRUE(log.Contains("Screen uncovered")) << scenes[i] << "\n" << log.Text();
    EXPECT_EQ(ErrorLines(log), "") << "while playing " << scenes[i];
  }
}

// Templates that name a component type still being built elsewhere: their one error is borne
// until the type arrives, and then the entry has to go.
const std::map<std::string, std::string> kAwaitingTypes = {};

TEST(ShippedContent, EveryTemplateLoadsWithoutAnError) {
  engine::World world;
  app::RegisterComponents();
  engine::LoadLayerNames();
  const std::filesystem::path folder = engine::Content::root() / "templates";
  std::error_code missing;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, missing)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    const std::string name = entry.path().lexically_relative(folder).replace_extension().generic_string();
    engine::LogCapture log;
    EXPECT_NE(engine::Templates::Find(name), nullptr) << name;
    const std::string errors = ErrorLines(log);
    if (const auto awaiting = kAwaitingTypes.find(name); awaiting != kAwaitingTypes.end()) {
      EXPECT_EQ(log.Count(awaiting->second), 1) << name << " loads cleanly now: take it off kAwaitingTypes";
      EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << "in template " << name << ":\n" << errors;
    } else {
      EXPECT_EQ(errors, "") << "in template " << name;
    }
  }
}

// A name the renderer no longer knows would be left out of preparing: the game would build that
// state in the frame that first draws it.
TEST(ShippedContent, TheDrawStatesPreparedAheadAreAllKnownToTheRenderer) {
  engine::LogCapture log;
  const std::vector<std::string> names = engine::LoadDrawStateList("render/draw_states.json");
  EXPECT_EQ(ErrorLines(log), "");
  EXPECT_FALSE(names.empty());
  for (const std::string& name : names) {
    EXPECT_TRUE(engine::ParseDrawState(name).has_value()) << name << ": run scripts/record-draw-states";
  }
}

class LevelColliders : public testing_support::WorldFixture {
 protected:
  LevelColliders() {
    app::RegisterComponents();
    engine::LoadLayerNames();
    scenes.LoadBuildList();
  }
  ~LevelColliders() override { engine::Layers::Reset(); }

  engine::PhysicsSystem& physics = world.AddSystem<engine::PhysicsSystem>();
  engine::SceneManager& scenes = world.AddSystem<engine::SceneManager>();
};

// The unit finds the ground by a ray down against the track layer and is stopped by rays
// against the blocking layers; every level must answer both along its opening stretch. (Further
// on a level may leave gaps on purpose: a raised section that a button lowers, a jump.)
TEST_F(LevelColliders, TheRoadIsTrackAndItsEdgesBlockAllAlongEveryLevel) {
  const int track = LayerMask::GetMask({"Track"});
  const int blocking = LayerMask::GetMask({"Blocking"});
  ASSERT_NE(track, 0);
  ASSERT_NE(blocking, 0);
  for (int level = 1; level < scenes.sceneCountInBuildSettings(); ++level) {
    engine::Scene* scene = scenes.LoadScene(level);
    ASSERT_NE(scene, nullptr);
    for (const float z : {0.0f, 10.0f, 20.0f}) {
      const auto ground = engine::Physics::Raycast({0, 5, z}, {0, -1, 0}, 10.0f, track);
      ASSERT_TRUE(ground) << "level " << level << ": no track under z = " << z;
      EXPECT_NEAR(ground->point.y, 0.0f, 1e-3f) << "level " << level;
      for (const float side : {-1.0f, 1.0f}) {
        // From outside, so blocks on the road are not in the way.
        const auto edge = engine::Physics::Raycast({side * 20, 0.25f, z}, {-side, 0, 0}, 20.0f, blocking);
        ASSERT_TRUE(edge) << "level " << level << ": no edge at z = " << z << " on side " << side;
        EXPECT_NEAR(edge->point.x, side * 5.5f, 1e-3f) << "level " << level;
      }
    }
    world.UnloadScene(*scene);
    Step();
  }
}

}  // namespace
