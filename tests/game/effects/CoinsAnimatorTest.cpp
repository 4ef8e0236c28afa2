/*
 * Tests bursts of pooled coins that pop up around a point and fly to a counter. A burst waits for
 * its delay, takes up to ten copies from the pool, parents them to the counter, scatters them,
 * pauses, and flies them in. Landed coins go back to the pool, and the burst's callback runs once
 * after the last of them. Most checks weigh coins in flight against coins idle in a pool of 30, so
 * a lost or twice-returned coin changes the totals.
 */
#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Screen.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/GameC.h"
#include "game/effects/CoinsAnimator.h"
#include "game/effects/PoolGenerator.h"
#include "tests/support/WorldFixture.h"

namespace {

constexpr glm::vec3 kCounter{900.0f, 1800.0f, 0.0f};

class CoinsAnimatorTest : public testing_support::WorldFixture {
 protected:
  CoinsAnimatorTest() {
    world.AddSystem<engine::TaskScheduler>(world);
    world.AddSystem<engine::TweenSystem>();
    // A fixed seed gives the same random scatter on every run, which the distance checks rely on.
    engine::Random::InitState(7);
    // At a width of 1080 the scatter radius is used unscaled, since it is multiplied by width /
    // 1080.
    engine::Screen::SetResolution(1080, 1920, false);
    game = &engine::GameObject::Create("GameC").AddComponent<GameC>();
    // The controller is there only for its events, which the tests raise themselves.
    game->SetEnabled(false);
    coin = &engine::GameObject::CreateTemplate("Coin").AddComponent<PoolObject>();
    engine::GameObject& effects = engine::GameObject::Create("Effects");
    manager = &effects.AddComponent<PoolManager>();
    // Thirty coins are enough for exactly three full bursts of ten.
    effects.AddComponent<PoolGenerator>().pools = {{"Coin", coin, 30}};
    target = &engine::GameObject::Create("Counter").transform();
    target->SetPosition(kCounter);
    animator = &effects.AddComponent<CoinsAnimator>();
    animator->target = target;
    animator->coinTemplate = coin;
    animator->popUpTime = 0.2f;
    Step();  // the pools are made
  }
  // The resolution is global and outlives the fixture, so it is set back here.
  ~CoinsAnimatorTest() override { engine::Screen::SetResolution(540, 960, false); }

  /// Coins flying now: the active ones under the counter.
  std::vector<engine::Transform*> Flying() const {
    std::vector<engine::Transform*> out;
    for (engine::Transform* t : target->children()) {
      if (t->gameObject().activeSelf()) out.push_back(t);
    }
    return out;
  }
  int Idle() const { return manager->IdleCount(coin->gameObject()); }
  /// Steps until the callback has run; returns the seconds it took (or -1 after `limit`).
  double SecondsUntil(const bool& done, double limit) {
    // `done` refers to the caller's flag, so the loop sees it change while a frame is stepped. A
    // flag that was already set still costs one frame, so any success is above zero and cannot be
    // confused with -1.
    for (int frame = 1; frame <= static_cast<int>(limit / kFrame); ++frame) {
      Step();
      if (done) return frame * kFrame;
    }
    return -1.0;
  }

  GameC* game = nullptr;
  PoolObject* coin = nullptr;
  PoolManager* manager = nullptr;
  engine::Transform* target = nullptr;
  CoinsAnimator* animator = nullptr;
};

TEST_F(CoinsAnimatorTest, EachBurstTakesTenCoinsAndReportsOnceWhenTheLastHasLanded) {
  // A quarter of a second is 15 frames: after 10 nothing may have left, and after 20 both bursts
  // are out.
  animator->delayTime = 0.25f;
  int reports = 0;
  animator->Animate({540.0f, 900.0f, 0.0f}, [&] { ++reports; });
  animator->Animate({540.0f, 900.0f, 0.0f}, nullptr);  // no callback: plays just the same
  Step(10);
  EXPECT_TRUE(Flying().empty()) << "nothing before the real-time delay";
  Step(10);
  EXPECT_EQ(Flying().size(), 20u);
  EXPECT_EQ(Idle(), 10);

  bool done = false;
  const int before = reports;
  animator->Animate({540.0f, 900.0f, 0.0f}, [&] { done = true; });
  // The first burst's callback must not have run while its coins are still in the air.
  EXPECT_EQ(before, 0);
  // The third burst takes the last ten coins and starts after the others, so once it reports, the
  // earlier two have landed as well.
  SecondsUntil(done, 5.0);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(Idle(), 30) << "every coin went back to its pool";
  EXPECT_TRUE(Flying().empty());
}

TEST_F(CoinsAnimatorTest, ThePopUpScatterScalesWithTheScreenWidth) {
  engine::Screen::SetResolution(2160, 3840, false);
  animator->radius = 100.0f;
  // Keeps the coins at their scattered positions long enough to be measured before any flight
  // begins.
  animator->moveDelay = 5.0f;  // the coins sit where they popped up
  const glm::vec3 spawn(1000.0f, 1000.0f, 0.0f);
  animator->Animate(spawn, nullptr);
  Step(10 + 12 + 2);  // the last coin leaves 10 frames in; its pop-up lasts 0.2 s
  const std::vector<engine::Transform*> coins = Flying();
  ASSERT_EQ(coins.size(), 10u);
  float farthest = 0.0f;
  for (const engine::Transform* c : coins) farthest = std::max(farthest, glm::distance(c->position(), spawn));
  EXPECT_LE(farthest, 200.0f + 1e-3f) << "radius × 2160 / 1080";
  EXPECT_GT(farthest, 100.0f) << "the radius is scaled, not taken as it is";
}

TEST_F(CoinsAnimatorTest, CoinsFlyAtTheSpeedForTheirDistanceToWhereTheCounterWasWhenTheyLeft) {
  animator->moveSpeed = 1000.0f;
  animator->moveDelay = 0.25f;
  const glm::vec3 spawn = kCounter - glm::vec3(0.0f, 500.0f, 0.0f);  // radius 0: every coin starts 500 away
  bool done = false;
  animator->Animate(spawn, [&] { done = true; });
  // Flights start 10 frames apart at most, after the pop-up; each lasts 0.25 s + 500 / 1000 s.
  Step(10 + 12 + 1);
  const std::vector<engine::Transform*> coins = Flying();
  ASSERT_EQ(coins.size(), 10u);
  // The coins are children of the counter, so moving it also tests that their destination is a
  // fixed point in the world and does not follow the parent.
  target->SetPosition(kCounter + glm::vec3(-400.0f, 0.0f, 0.0f));  // the counter moves away
  // The last coin sets the total: 10 frames (0.167 s) + 0.2 pop-up + 0.25 pause + 0.5 flight,
  // about 1.117 s.
  const double expected = 10 * kFrame + 0.2 + 0.25 + 0.5;
  // The 23 frames stepped before the counter moved count too, because SecondsUntil measures only
  // from its own call.
  const double took = (10 + 12 + 1) * kFrame + SecondsUntil(done, 3.0);
  EXPECT_NEAR(took, expected, 2.5 * kFrame);

  EXPECT_EQ(Idle(), 30);
  // A returned coin keeps its world position, so the landing point can still be read after it is
  // back in the pool.
  for (const engine::Transform* c : coins) {
    EXPECT_LT(glm::distance(c->position(), kCounter), 1e-2f) << "landed where the counter was";
  }
}

TEST_F(CoinsAnimatorTest, ADryPoolFliesTheCoinsItHasAndTheCallbackRunsEvenWithNone) {
  // Takes 26 of the 30 coins, leaving four where a burst wants ten.
  for (int i = 0; i < 26; ++i) manager->ReuseObject(*coin, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  ASSERT_EQ(Idle(), 4);
  engine::LogCapture log;
  bool done = false;
  animator->Animate({540.0f, 900.0f, 0.0f}, [&] { done = true; });
  Step();
  EXPECT_EQ(Flying().size(), 4u);
  EXPECT_TRUE(log.Contains("is empty", engine::LogLevel::Warning));
  EXPECT_GT(SecondsUntil(done, 5.0), 0.0);

  bool unconfigured = false;
  animator->coinTemplate = nullptr;
  animator->Animate({540.0f, 900.0f, 0.0f}, [&] { unconfigured = true; });
  Step();
  EXPECT_TRUE(unconfigured) << "a payment waiting on the burst is not lost";
  EXPECT_TRUE(log.Contains("coinTemplate", engine::LogLevel::Error));
}

TEST_F(CoinsAnimatorTest, CoinsSweptBackAtALevelLoadEndTheirBurstAndBelongToTheNextOne) {
  bool firstDone = false;
  animator->Animate({540.0f, 900.0f, 0.0f}, [&] { firstDone = true; });
  Step(5);
  // Sends the coins back in the middle of the burst, while that burst still has to finish and
  // report.
  game->OnLevelStartLoading.Invoke(2);
  EXPECT_EQ(Idle(), 30);
  EXPECT_TRUE(Flying().empty());

  // The swept coins wait at the back of the queue: take the others, so the next burst gets them.
  for (int i = 0; i < 20; ++i) manager->ReuseObject(*coin, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // Twenty of the 30 idle coins are now taken, so the ten left are the swept ones and the second
  // burst has to fly the same copies the first one used.
  bool secondDone = false;
  animator->Animate({540.0f, 900.0f, 0.0f}, [&] { secondDone = true; });
  Step();
  EXPECT_GT(SecondsUntil(firstDone, 5.0), 0.0) << "the swept burst still reports";
  EXPECT_FALSE(secondDone);
  // If the first burst still returned its old coins when it ended, some of these ten would vanish
  // in mid-flight.
  EXPECT_EQ(Flying().size(), 10u) << "the first burst does not return coins the second one flies";
  EXPECT_GT(SecondsUntil(secondDone, 5.0), 0.0);
  // The 20 coins taken by hand are still out, so a count above 10 would mean a coin had been
  // queued twice.
  EXPECT_EQ(Idle(), 10) << "each coin queued once";
}

}  // namespace
