#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenSystem.h"
#include "game/effects/AutoDestroy.h"
#include "tests/support/WorldFixture.h"

namespace {

class AutoDestroyTest : public testing_support::WorldFixture {
 protected:
  AutoDestroyTest() { world.AddSystem<engine::TweenSystem>(); }

  engine::GameObject& Doomed(float delay) {
    engine::GameObject& go = engine::GameObject::Create("Doomed");
    go.SetActive(false);
    go.AddComponent<AutoDestroy>().delayInSeconds = delay;
    return go;
  }
  /// Frames until the object is gone, at most `limit`.
  int FramesUntilGone(const engine::Ref<engine::GameObject>& object, int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      Step();
      if (!object) return frame;
    }
    return -1;
  }
};

TEST_F(AutoDestroyTest, RemovesItsObjectTheDelayAfterEnabling) {
  engine::GameObject& go = Doomed(1.0f);
  Step(30);  // inactive objects are not counting down
  engine::Ref<engine::GameObject> object = &go;
  go.SetActive(true);
  EXPECT_NEAR(FramesUntilGone(object, 200), 60, 1);
}

// Every enabling schedules another removal; the earliest wins, and switching the object off in
// between calls nothing off.
TEST_F(AutoDestroyTest, TheEarliestOfSeveralEnablingsWinsAndDisablingCancelsNothing) {
  engine::GameObject& go = Doomed(1.0f);
  engine::Ref<engine::GameObject> object = &go;
  go.SetActive(true);
  Step(30);
  go.SetActive(false);
  go.GetComponent<AutoDestroy>()->delayInSeconds = 5.0f;
  go.SetActive(true);
  EXPECT_NEAR(FramesUntilGone(object, 400), 30, 1);
}

}  // namespace
