// A warm stress level takes no memory from the heap in any frame, and once every unit has its
// fill of ropes and thrown copies, losing and gaining ropes makes no new objects. Allocations are
// counted by replacing operator new in this test program, a program of its own so nothing else
// shares the replaced operators.
//
// Four frames in five are steady: rings turning, trails following, rope bounces and thrown ropes
// animating, triggers counting, labels over the units. In the fifth a unit churns: it puts a rope
// away, takes a kept one out again and throws a kept copy, whose 20 bodies, colliders and 19
// joints leave the physics when it lands and come back when it is thrown again. Both kinds of
// frame must take nothing: the physics keeps the records it had for reuse.
//
// The warm-up is long: besides the thrown copies, the rope scale-ups a churn starts overlap the
// ones still running, and their task memory (blocks kept by size) grows until the most that run
// at once have met; on this level that takes some 600 frames of churning.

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

TEST_F(StressAllocationTest, WarmFramesTakeNoMemoryAndChurnMakesNothingNew) {
  // Loaded, uncovered, touched by the scripted finger and running, then warmed up.
  for (int i = 0; i < 600 && !(GameC::Instance()->Player() && GameC::Instance()->Player()->CanMove()); ++i) Step();
  ASSERT_TRUE(GameC::Instance()->Player() && GameC::Instance()->Player()->CanMove()) << log.Text();
  // Long enough for every unit to have thrown as many copies as are in the air at once, and for
  // the most rope scale-ups at once.
  Step(840);
  const std::vector<RopeChurn*> churns = engine::FindObjectsOfType<RopeChurn>();
  ASSERT_EQ(churns.size(), 11u);

  long churnFrames = 0;
  long steadyFrames = 0;
  std::vector<long> allocatingSteady;
  std::vector<long> allocatingChurn;
  const std::int64_t objectsBefore = engine::Object::createdCount();
  for (int i = 0; i < 480; ++i) {
    const long before = gAllocations.load();
    Step();
    const long taken = gAllocations.load() - before;
    bool churned = false;
    for (RopeChurn* churn : churns) churned = churned || churn->ChurnedLastFrame();
    if (churned) {
      ++churnFrames;
      if (taken != 0) allocatingChurn.push_back(taken);
    } else {
      ++steadyFrames;
      if (taken != 0) allocatingSteady.push_back(taken);
    }
  }
  EXPECT_EQ(churnFrames, 88) << "eleven units, each once in 60 frames, in frames of their own";
  EXPECT_EQ(steadyFrames, 392);
  EXPECT_TRUE(allocatingSteady.empty()) << allocatingSteady.size() << " steady frames allocated, the first "
                                        << (allocatingSteady.empty() ? 0 : allocatingSteady.front()) << " times";
  EXPECT_TRUE(allocatingChurn.empty()) << allocatingChurn.size() << " churn frames allocated, the first "
                                       << (allocatingChurn.empty() ? 0 : allocatingChurn.front()) << " times";
  EXPECT_EQ(engine::Object::createdCount() - objectsBefore, 0) << "ropes and thrown copies are kept, not made anew";
  EXPECT_FALSE(log.Contains("rror")) << log.Text();
}

}  // namespace
