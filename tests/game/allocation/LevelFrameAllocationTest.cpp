// A steady headless frame of a real level takes no memory from the heap: the main scene and a
// level played by the built-in player, counted over frames in which nothing loads, spawns or
// saves.
// A program of its own, as the counting operator new holds for the whole program.

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/platform/PrefsStore.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/core/GameC.h"
#include "game/core/SLS.h"
#include "game/core/SaveLoadSystem.h"
#include "game/units/Player.h"
#include "tests/support/CountingNew.h"
#include "tests/support/MainSceneFixture.h"

namespace {

using testing_support::gAllocations;

class LevelFrameAllocationTest : public testing_support::MainSceneFixture, public ::testing::WithParamInterface<int> {
 protected:
  LevelFrameAllocationTest() : MainSceneFixture({1080.0f, 1920.0f}) {}

  /// Steps until a player other than the one with `previousId` runs under the built-in
  /// player's finger (a new one may take the old one's memory: ids tell them apart).
  Player* RunningPlayer(std::int64_t previousId = 0) {
    for (int frame = 0; frame < 900; ++frame) {
      Step();
      GameC* game = GameC::Instance();
      Player* player = game ? game->Player() : nullptr;
      if (player && player->instanceId() != previousId && player->CanMove() && log.Contains("Screen uncovered"))
        return player;
    }
    return nullptr;
  }
};

TEST_P(LevelFrameAllocationTest, SteadyFramesTakeNoHeapMemory) {
  SLS::Data()->Game.Level.SetValue(GetParam());
  world.AddSystem<AutoPlayer>(world, *finger);
  // A first run grows pools, lists and caches to the sizes a run of the level needs; the level
  // is then loaded afresh, as a restart loads it, and the second run is counted.
  const Player* first = RunningPlayer();
  ASSERT_NE(first, nullptr) << log.Text();
  const std::int64_t firstId = first->instanceId();
  Step(720);
  SLS::Data()->Game.Level.SetValue(GetParam());
  GameC::Instance()->LoadLevel();
  Player* player = RunningPlayer(firstId);
  ASSERT_NE(player, nullptr) << log.Text();
  Step(480);
  ASSERT_EQ(GameC::Instance()->Player(), player) << "the run is still on";

  const float zBefore = player->transform().position().z;
  std::string allocatingFrames;
  long total = 0;
  int steadyFrames = 0;
  for (int frame = 0; frame < 240; ++frame) {
    const std::int64_t created = engine::Object::createdCount();
    const std::int64_t started = world.startedCount();
    const std::string saved = engine::Prefs::GetString(SaveLoadSystem::DataKey);
    const long before = gAllocations.load();
    Step();
    const long taken = gAllocations.load() - before;
    // A frame that made objects (a rope gained, a copy thrown) or brought one into play for the
    // first time (its Start ran) is not a steady one, nor is one that saved the progress: the
    // saved state is written out as text.
    if (engine::Object::createdCount() != created || world.startedCount() != started) continue;
    if (engine::Prefs::GetString(SaveLoadSystem::DataKey) != saved) continue;
    ++steadyFrames;
    if (taken == 0) continue;
    total += taken;
    allocatingFrames += " " + std::to_string(frame) + ":" + std::to_string(taken);
  }
  EXPECT_EQ(total, 0) << "frame:allocations" << allocatingFrames;
  EXPECT_GT(steadyFrames, 160) << "most frames make nothing";
  ASSERT_EQ(GameC::Instance()->Player(), player) << "nothing loaded: the same run went on";
  EXPECT_GT(player->transform().position().z, zBefore + 5.0f) << "the unit really ran";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelFrameAllocationTest, ::testing::Range(1, 21),
                         [](const ::testing::TestParamInfo<int>& param) {
                           return "Level" + std::to_string(param.param);
                         });

}  // namespace
