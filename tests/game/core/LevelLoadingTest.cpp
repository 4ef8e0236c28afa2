/*
 * Checks how level numbers become scenes and how one level scene replaces another. Each test
 * writes scene files and a build list, then adds a levels controller whose load events are noted
 * with their frame. Loading is driven through the game controller's OnLevelStartLoading, so a step
 * must come first to let the levels controller subscribe. The build list has to exist before
 * numbers are mapped, since the level count comes from it.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "game/core/CoreComponents.h"
#include "game/core/GameC.h"
#include "game/core/LevelsController.h"
#include "game/core/SceneLevelsProvider.h"
#include "tests/support/GameContentFixture.h"

namespace {

using ::testing::ElementsAre;

class LevelLoadingTest : public testing_support::GameContentFixture {
 protected:
  // A build list of the main scene and `levels` level scenes, each with one named object.
  void MakeBuildList(int levels, const std::string& mainObjects = "") {
    // The main scene takes build index 0, so level i sits at index i and a loaded index of 2 means
    // the scene "level2".
    std::vector<std::string> files{"scenes/main.json"};
    Write("scenes/main.json", R"({"objects": [)" + mainObjects + "]}");
    for (int i = 1; i <= levels; ++i) {
      const std::string file = "scenes/level" + std::to_string(i) + ".json";
      Write(file, R"({"name": "level)" + std::to_string(i) + R"(", "objects": [{"name": "track"}]})");
      files.push_back(file);
    }
    scenes->SetBuildList(files);
    scenes->LoadScene(0);
  }

  LevelsController& AddLevels(int offset = 0, bool activate = false) {
    engine::GameObject& go = engine::GameObject::Create("Levels");
    // The provider goes on first because the levels controller looks for it as soon as it is
    // added.
    auto& provider = go.AddComponent<SceneLevelsProvider>();
    provider.activateNewScene = activate;
    auto& levels = go.AddComponent<LevelsController>();
    levels.levelOffset = offset;
    levels.OnLevelLoaded.Subscribe([this](int index) {
      loaded.push_back("frame " + std::to_string(engine::Time::frameCount()) + ": " + std::to_string(index));
    });
    return levels;
  }

  engine::SceneManager* scenes = &world.AddSystem<engine::SceneManager>();
  std::vector<std::string> loaded;
};

TEST_F(LevelLoadingTest, LevelNumbersMapOntoLevelScenesAndCycleAfterTheOffset) {
  MakeBuildList(10);
  LevelsController& levels = AddLevels();
  struct Case {
    int n, k, expected;
  };
  // Up to the level count n maps to itself. Beyond it the first k levels are left out and the rest
  // repeat. With ten levels and k = 3, seven remain: 17 gives (17 - 10 - 1) % 7 = 6, so 3 + 1 + 6
  // = 10, and 18 gives 0, so it starts over at 4.
  const Case cases[] = {
      {1, 0, 1},
      {10, 0, 10},
      {11, 0, 1},
      {12, 0, 2},
      {17, 0, 7},
      {18, 0, 8},
      {25, 0, 5},
      {1, 3, 1},
      {10, 3, 10},
      {11, 3, 4},
      {12, 3, 5},
      {17, 3, 10},
      {18, 3, 4},
      {25, 3, 4},
      // A damaged save's level 0 means the first level, never the main scene.
      {0, 0, 1},
      {11, 10, 10},  // an offset at the level count would divide by zero; it acts as count − 1
  };
  for (const Case& c : cases) {
    levels.levelOffset = c.k;
    EXPECT_EQ(levels.AdjustLevelNumber(c.n), c.expected) << "n=" << c.n << " k=" << c.k;
  }
}

// The offset is set in content and checked as the scene loads, before Awake has found the
// provider: the check must still know the level count.
TEST_F(LevelLoadingTest, AnOffsetSetInContentIsKeptWithinTheLevels) {
  // The offset is held between 0 and the level count less one: with ten levels 15 becomes 9 and -2
  // becomes 0.
  const struct { int written, kept; } cases[] = {{3, 3}, {15, 9}, {-2, 0}};
  for (const auto& c : cases) {
    MakeBuildList(10, R"({"name": "Levels", "components": [{"type": "SceneLevelsProvider"},
        {"type": "LevelsController", "levelOffset": )" +
                          std::to_string(c.written) + "}]}");
    engine::Scene* main = scenes->GetSceneAt(0);
    ASSERT_NE(main, nullptr);
    auto* levels = main->rootObjects().front()->GetComponent<LevelsController>();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->levelOffset, c.kept) << "written " << c.written;
    if (c.kept == 3) {
      EXPECT_EQ(levels->AdjustLevelNumber(11), 4) << "level 11 of ten after three played once";
    }
    // Clears this round's scene, so the next round looks at the one it has just loaded.
    world.UnloadScene(*main);
    Step();
  }
}

TEST_F(LevelLoadingTest, FirstLoadUnloadsNothingAndAnnouncesOneFrameAfterTheLoad) {
  MakeBuildList(3);
  engine::GameObject::Create("GameC").AddComponent<GameC>();
  AddLevels();
  Step();  // starts: the level controller listens to the game controller
  long long builtIn = -1;
  int unloads = 0;
  scenes->sceneLoaded.Subscribe([&](engine::Scene&) { builtIn = engine::Time::frameCount(); });
  scenes->sceneUnloaded.Subscribe([&](int) { ++unloads; });
  GameC::Instance()->OnLevelStartLoading.Invoke(2);
  // The load takes a number of frames the test does not fix, so it steps until the event arrives
  // and gives up after 20.
  for (int i = 0; i < 20 && loaded.empty(); ++i) Step();
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0], "frame " + std::to_string(builtIn + 1) + ": 2") << "one frame after the scene arrived";
  EXPECT_EQ(unloads, 0);
  // The main scene stays loaded beside the level.
  EXPECT_EQ(scenes->sceneCount(), 2);
  EXPECT_EQ(scenes->GetSceneAt(1)->name(), "level2");
}

TEST_F(LevelLoadingTest, NextLoadReplacesThePreviousLevelAndCanActivateIt) {
  MakeBuildList(3);
  engine::GameObject::Create("GameC").AddComponent<GameC>();
  AddLevels(0, true);
  Step();
  GameC::Instance()->OnLevelStartLoading.Invoke(1);
  Step(5);
  GameC::Instance()->OnLevelStartLoading.Invoke(5);  // wraps to build index 2
  Step(8);
  ASSERT_EQ(loaded.size(), 2u);
  // Only the index is compared, as the frame of the second load is not fixed.
  EXPECT_THAT(loaded[1], testing::EndsWith(": 2"));
  ASSERT_EQ(scenes->sceneCount(), 2) << "the previous level scene is gone";
  EXPECT_EQ(scenes->GetSceneAt(1)->name(), "level2");
  EXPECT_EQ(&world.activeScene(), scenes->GetSceneAt(1));
  // Every level scene holds one object called "track", so a count of 1 shows that the first
  // level's objects went with their scene.
  int tracks = 0;
  for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>()) tracks += t->name() == "track";
  EXPECT_EQ(tracks, 1);
}

TEST_F(LevelLoadingTest, MisconfigurationIsReportedAndLoadsNothing) {
  {
    MakeBuildList(0);
    engine::LogCapture log;
    LevelsController& levels = AddLevels();
    // With no levels there is nothing to map to, so the answer is -1 for any number asked here,
    // and the second call adds no further message.
    EXPECT_EQ(levels.AdjustLevelNumber(3), -1);
    EXPECT_EQ(levels.AdjustLevelNumber(4), -1);
    EXPECT_EQ(log.Count("no level scenes"), 1) << "reported once";
  }
  {
    engine::LogCapture log;
    auto& lonely = engine::GameObject::Create("NoProvider").AddComponent<LevelsController>();
    // The warning comes when the component is added, with no step needed, and carries the object's
    // name as its context.
    EXPECT_TRUE(log.Contains("Провайдер не выбран! Так это не работает", engine::LogLevel::Warning));
    EXPECT_EQ(log.entries().back().context, "NoProvider");
    EXPECT_EQ(lonely.LevelsCount(), 0);
  }
}

}  // namespace
