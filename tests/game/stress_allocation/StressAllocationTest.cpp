// Steady frames of the stress level take no memory from the heap, and once every unit has its
// fill of ropes and thrown copies, losing and gaining ropes makes no new objects. Allocations are
// counted by replacing operator new in this test program, a program of its own so nothing else
// shares the replaced operators.
//
// A steady frame is one in which no unit churns a rope. Every other frame (four in five on this
// level) must take no memory, whatever else is going on: rings turning, trails following, rope
// bounces and thrown ropes animating, triggers counting, labels over the units. A churn frame
// puts a rope away and takes it out again and throws a kept copy; what memory it still takes
// goes to the physics, which registers the copy's bodies, shapes and joints anew.

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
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

TEST_F(StressAllocationTest, SteadyFramesTakeNoMemoryAndChurnMakesNothingNew) {
  // Loaded, uncovered, touched by the scripted finger and running, then warmed up.
  for (int i = 0; i < 600 && !(GameC::Instance()->Player() && GameC::Instance()->Player()->CanMove()); ++i) Step();
  ASSERT_TRUE(GameC::Instance()->Player() && GameC::Instance()->Player()->CanMove()) << log.Text();
  // Long enough for every unit to have thrown as many copies as are in the air at once.
  Step(240);
  const std::vector<RopeChurn*> churns = engine::FindObjectsOfType<RopeChurn>();
  ASSERT_EQ(churns.size(), 11u);

  long churnFrames = 0;
  long steadyFrames = 0;
  std::vector<long> allocatingFrames;
  const std::int64_t objectsBefore = engine::Object::createdCount();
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
  EXPECT_EQ(engine::Object::createdCount() - objectsBefore, 0) << "ropes and thrown copies are kept, not made anew";
  EXPECT_FALSE(log.Contains("rror")) << log.Text();
}

}  // namespace
