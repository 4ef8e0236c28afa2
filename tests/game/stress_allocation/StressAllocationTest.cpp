// Steady frames of the stress level take no memory from the heap. Counted by replacing operator
// new in this test program, a program of its own so nothing else shares the replaced operators.
//
// A steady frame is one in which no unit churns a rope: gaining a rope makes a rope object and
// losing one throws a copy, and making objects takes memory. Every other frame (four in five on
// this level) must take none, whatever else is going on: rings turning, trails following, rope
// bounces and thrown ropes animating, triggers counting, labels over the units.

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/core/GameC.h"
#include "game/core/LevelsController.h"
#include "game/stress/RopeChurn.h"
#include "game/units/Player.h"
#include "tests/support/CountingNew.h"
#include "tests/support/MainSceneFixture.h"

namespace {

using testing_support::gAllocations;

class StressAllocationTest : public testing_support::MainSceneFixture {
 protected:
  StressAllocationTest() : MainSceneFixture({540.0f, 960.0f}) {
    const int buildIndex = scenes->AddExtraScene("scenes/bench/stress.json");
    LevelsController::Instance()->LoadSceneInstead(buildIndex);
  }
};

TEST_F(StressAllocationTest, FramesWithoutARopeChurnTakeNoHeapMemory) {
  // Loaded, uncovered, touched by the scripted finger and running, then warmed up.
  for (int i = 0; i < 600 && !(GameC::Instance()->Player() && GameC::Instance()->Player()->CanMove()); ++i) Step();
  ASSERT_TRUE(GameC::Instance()->Player() && GameC::Instance()->Player()->CanMove()) << log.Text();
  Step(120);
  const std::vector<RopeChurn*> churns = engine::FindObjectsOfType<RopeChurn>();
  ASSERT_EQ(churns.size(), 11u);

  long churnFrames = 0;
  long steadyFrames = 0;
  std::vector<long> allocatingFrames;
  for (int i = 0; i < 480; ++i) {
    const long before = gAllocations.load();
    Step();
    const long taken = gAllocations.load() - before;
    bool churned = false;
    for (RopeChurn* churn : churns) churned = churned || churn->ChurnedLastFrame();
    if (churned) {
      ++churnFrames;
    } else {
      ++steadyFrames;
      if (taken != 0) allocatingFrames.push_back(taken);
    }
  }
  EXPECT_EQ(churnFrames, 88) << "eleven units, each once in 60 frames, in frames of their own";
  EXPECT_EQ(steadyFrames, 392);
  EXPECT_TRUE(allocatingFrames.empty()) << allocatingFrames.size() << " steady frames allocated, the first "
                                        << (allocatingFrames.empty() ? 0 : allocatingFrames.front()) << " times";
  EXPECT_FALSE(log.Contains("rror")) << log.Text();
}

}  // namespace
