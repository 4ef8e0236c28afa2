// The stress level as the app plays it: the main scene, then bench/stress in place of the
// stored level, steered by its own scripted finger through the real pointer input.

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/core/GameC.h"
#include "game/core/LevelsController.h"
#include "game/ropes/RopeSimulationBase.h"
#include "game/stress/RopeChurn.h"
#include "game/stress/RopeColliderCounter.h"
#include "game/stress/ScriptedDrag.h"
#include "game/units/Enemy.h"
#include "game/units/EnemyMovement.h"
#include "game/units/Player.h"
#include "tests/support/MainSceneFixture.h"

namespace {

// The wave is made of straight lines. With amplitude 1 and period 2 it climbs to 1 in a quarter
// period, 0.5 s, then takes half a period for each full swing. At 3.75 s it is a quarter of the
// way up from -1 at 3.5 s, which gives -0.5.
TEST(ScriptedDragTest, TheWaveRisesFirstThenSwingsFullyEachWayOncePerPeriod) {
  struct Case {
    float seconds, expected;
  };
  const Case cases[] = {{0.0f, 0.0f},  {0.25f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.0f},
                        {1.5f, -1.0f}, {2.0f, 0.0f},  {2.5f, 1.0f}, {3.75f, -0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_NEAR(ScriptedDrag::WaveAt(c.seconds, 1.0f, 2.0f), c.expected, 1e-5f);
  }
  EXPECT_NEAR(ScriptedDrag::WaveAt(0.5f, 3.0f, 2.0f), 3.0f, 1e-5f) << "the amplitude scales it";
  // A zero period has to be caught before it is used as a divisor.
  EXPECT_EQ(ScriptedDrag::WaveAt(0.5f, 1.0f, 0.0f), 0.0f) << "no period: no weave";
}

TEST(RopeChurnTest, EachOffsetChurnsInItsOwnFrames) {
  RopeChurn churn;
  struct Case {
    int period, offset;
    std::vector<long long> frames;
  };
  // A unit churns when frame plus offset is a multiple of the period: offset 5 gives 55 and 115,
  // as 55 + 5 = 60. A period of 0 turns churning off.
  const Case cases[] = {{60, 0, {0, 60, 120}}, {60, 5, {55, 115}}, {60, 50, {10, 70}}, {0, 0, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    churn.period = c.period;
    churn.offset = c.offset;
    std::vector<long long> got;
    for (long long f = 0; f < 130; ++f) {
      if (churn.ChurnsAt(f)) got.push_back(f);
    }
    EXPECT_EQ(got, c.frames);
  }
}

class StressLevelTest : public testing_support::MainSceneFixture {
 protected:
  StressLevelTest() : MainSceneFixture({540.0f, 960.0f}) {
    const int buildIndex = scenes->AddExtraScene("scenes/bench/stress.json");
    // Needs the index that AddExtraScene returned, and a main scene already loaded by the base
    // fixture so that the controller's Instance exists.
    LevelsController::Instance()->LoadSceneInstead(buildIndex);
  }
  // Null until the game and its player exist, so the test can poll it while the level is still
  // loading.
  Player* ThePlayer() { return GameC::Instance() ? GameC::Instance()->Player() : nullptr; }
};

TEST_F(StressLevelTest, ElevenFullUnitsRunWeavingOverCountingTriggersWhileTheirRopesChurn) {
  for (int i = 0; i < 600 && !(ThePlayer() && ThePlayer()->CanMove()); ++i) Step();
  Player* player = ThePlayer();
  ASSERT_TRUE(player && player->CanMove()) << "the scripted finger's press starts the run\n" << log.Text();
  const std::vector<Enemy*> enemies = engine::FindObjectsOfType<Enemy>();
  ASSERT_EQ(enemies.size(), 10u);
  std::vector<float> enemyStartZ;
  // Noted in the same frame as the player's start, so all the distances below cover the same 240
  // steps.
  for (Enemy* enemy : enemies) enemyStartZ.push_back(enemy->transform().position().z);
  const float playerStartZ = player->transform().position().z;

  float minX = 0.0f;
  float maxX = 0.0f;
  for (int i = 0; i < 240; ++i) {  // four seconds: two whole weaves
    Step();
    minX = std::min(minX, player->transform().position().x);
    maxX = std::max(maxX, player->transform().position().x);
  }
  EXPECT_NEAR(maxX, 1.0f, 0.1f) << "the drag swings the unit one unit to the right";
  EXPECT_NEAR(minX, -1.0f, 0.1f) << "and one to the left";
  // 240 frames at 60 a second are 4 s, and 4 s at 5 units a second make 20.
  EXPECT_NEAR(player->transform().position().z - playerStartZ, 20.0f, 0.5f) << "5 units a second";

  for (std::size_t k = 0; k < enemies.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(enemies[k]->transform().position().z - enemyStartZ[k], 20.0f, 0.5f) << "running from the start";
    EXPECT_LE(std::abs(enemies[k]->transform().position().x), 1.01f);
  }
  for (RopeChurn* churn : engine::FindObjectsOfType<RopeChurn>()) {
    auto* unit = churn->GetComponent<Unit>();
    ASSERT_NE(unit, nullptr);
    // The level is the same as before the churn because each loss is paired with a gain; the rope
    // list below has to agree with it.
    EXPECT_EQ(unit->Level(), 25) << "a rope lost and one gained back";
    auto* ropes = churn->GetComponent<RopeSimulationBase>();
    ASSERT_NE(ropes, nullptr);
    EXPECT_EQ(ropes->ropes.size(), 25u);
    EXPECT_EQ(ropes->followPoints.size(), 20u);
  }
  const std::vector<RopeColliderCounter*> counters = engine::FindObjectsOfType<RopeColliderCounter>();
  EXPECT_EQ(counters.size(), 300u);
  int counted = 0;
  int reached = 0;
  for (RopeColliderCounter* counter : counters) {
    counted += counter->count();
    if (counter->count() > 0) ++reached;
  }
  EXPECT_GT(reached, 30) << "the triggers the trails passed counted them";
  // Compares the total with the number of triggers reached, so the average per reached trigger
  // must be above five.
  EXPECT_GT(counted, reached * 5) << "several rope colliders each";
  // Leaves out the first letter to match both Error and error.
  EXPECT_FALSE(log.Contains("rror")) << log.Text();
}

}  // namespace
