// A steady headless frame of a real level takes no memory from the heap: the main scene and a
// level played by the built-in player, counted over frames in which nothing loads or spawns.
// A program of its own, as the counting operator new holds for the whole program.

#include <string>

#include <gtest/gtest.h>

#include "game/autoplay/AutoPlayer.h"
#include "game/core/GameC.h"
#include "game/core/SLS.h"
#include "game/units/Player.h"
#include "tests/support/CountingNew.h"
#include "tests/support/MainSceneFixture.h"

namespace {

using testing_support::gAllocations;

class LevelFrameAllocationTest : public testing_support::MainSceneFixture, public ::testing::WithParamInterface<int> {
 protected:
  LevelFrameAllocationTest() : MainSceneFixture({1080.0f, 1920.0f}) {}

  /// Steps until the level's player runs under the built-in player's finger.
  Player* RunningPlayer() {
    for (int frame = 0; frame < 900; ++frame) {
      Step();
      GameC* game = GameC::Instance();
      Player* player = game ? game->Player() : nullptr;
      if (player && player->CanMove() && log.Contains("Screen uncovered")) return player;
    }
    return nullptr;
  }
};

TEST_P(LevelFrameAllocationTest, SteadyFramesTakeNoHeapMemory) {
  SLS::Data()->Game.Level.SetValue(GetParam());
  world.AddSystem<AutoPlayer>(world, *finger);
  Player* player = RunningPlayer();
  ASSERT_NE(player, nullptr) << log.Text();
  // Warm up: pools, lists and caches reach the sizes the level needs.
  Step(240);
  ASSERT_EQ(GameC::Instance()->Player(), player) << "the run is still on";

  const float zBefore = player->transform().position().z;
  std::string allocatingFrames;
  long total = 0;
  int steadyFrames = 0;
  for (int frame = 0; frame < 120; ++frame) {
    const std::int64_t created = engine::Object::createdCount();
    const long before = gAllocations.load();
    Step();
    const long taken = gAllocations.load() - before;
    // A frame that made objects (a rope gained, an effect played) is not a steady one.
    if (engine::Object::createdCount() != created) continue;
    ++steadyFrames;
    if (taken == 0) continue;
    total += taken;
    allocatingFrames += " " + std::to_string(frame) + ":" + std::to_string(taken);
  }
  EXPECT_EQ(total, 0) << "frame:allocations" << allocatingFrames;
  EXPECT_GT(steadyFrames, 60) << "most frames make nothing";
  ASSERT_EQ(GameC::Instance()->Player(), player) << "nothing loaded: the same run went on";
  EXPECT_GT(player->transform().position().z, zBefore + 5.0f) << "the unit really ran";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelFrameAllocationTest, ::testing::Values(1, 5, 12),
                         [](const ::testing::TestParamInfo<int>& param) {
                           return "Level" + std::to_string(param.param);
                         });

}  // namespace
