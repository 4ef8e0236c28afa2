/*
 * Checks the track parts that hurt, move or remove themselves: obstacles, sliding and rolling
 * blocks, spinners and timed self-removal. Obstacle tests bring rope points into contact and read
 * unit levels, while the motion tests run a counted number of frames and compare positions or
 * directions with the expected share of the cycle. Several waits run one frame over, and the
 * tolerances leave room for that frame. Where an object is created inactive, its fields are set
 * first and SetActive(true) then wakes it with those values.
 */
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/track/MovingObstacle.h"
#include "game/track/Obstacle.h"
#include "game/track/Roller.h"
#include "game/track/RotatingObject.h"
#include "game/track/RotatingTrack.h"
#include "game/track/SelfDestroy.h"
#include "game/units/Player.h"
#include "tests/support/TrackWorld.h"

namespace {

class ObstaclesTest : public testing_support::TrackWorld {};

constexpr glm::vec3 kAt{0.0f, 0.0f, 10.0f};

TEST_F(ObstaclesTest, AnObstacleCutsEachUnitOnceHoweverManyOfItsRopePointsTouchIt) {
  Obstacle& block = Place<Obstacle>("Block", kAt, 15);
  block.interactLayerMask = kUnitsMask;
  block.damage = 2;
  // The block has to outlast the first unit so that the second one can be cut as well.
  block.despawn = false;
  Unit& player = MakeUnit("Player", 6);
  Unit& enemy = MakeUnit("Enemy", 5, kEnemyLayer);
  Step();
  // Three contacts cost the player one cut of 2, from 6 to 4; a cut per contact would leave 0. The
  // enemy is tracked separately and goes from 5 to 3.
  for (int i = 0; i < 3; ++i) MoveTo(RopePoint(player), kAt);
  MoveTo(RopePoint(enemy), kAt);
  MoveTo(RopePoint(enemy), kAt);
  EXPECT_EQ(player.Level(), 4);
  EXPECT_EQ(enemy.Level(), 3);
}

TEST_F(ObstaclesTest, AnObstacleThatDespawnsTakesOnlyItsFirstVictimAndIsGoneAfterItsShrink) {
  Obstacle& block = Place<Obstacle>("Block", kAt, 15);
  block.interactLayerMask = kUnitsMask;
  block.despawnTime = 0.5f;
  engine::Ref<engine::GameObject> blockObject = &block.gameObject();
  Unit& first = MakeUnit("First", 3);
  Unit& second = MakeUnit("Second", 3);
  Step();
  MoveTo(RopePoint(first), kAt);
  // The second unit arrives while the block is still shrinking. A block that is already used must
  // not cut again, so this unit keeps its 3 ropes.
  MoveTo(RopePoint(second), kAt);
  EXPECT_EQ(first.Level(), 2);
  EXPECT_EQ(second.Level(), 3);
  // Twenty-five frames are about 0.42 s of the 0.5 s shrink; the ten after them carry it past the
  // end.
  Step(25);
  EXPECT_TRUE(blockObject) << "still shrinking";
  EXPECT_LT(block.transform().localScale().x, 0.5f);
  Step(10);
  EXPECT_FALSE(blockObject);
}

TEST_F(ObstaclesTest, AMovingObstacleSlidesToItsFarEndAndBackForever) {
  engine::GameObject& go = engine::GameObject::Create("Moving block");
  go.SetActive(false);
  go.transform().SetLocalPosition({-2.0f, 0.0f, 10.0f});
  auto& obstacle = go.AddComponent<MovingObstacle>();
  obstacle.moveTransform = &go.transform();
  // The target is an offset from the start: -2 + 4 puts the far end at x = 2 and the midpoint at
  // 0.
  obstacle.moveTo = {4.0f, 0.0f, 0.0f};
  obstacle.moveTime = 1.0f;
  go.SetActive(true);
  Step(31);
  EXPECT_NEAR(go.transform().localPosition().x, 0.0f, 0.15f) << "halfway at half time";
  // The checks from here fall at 61, 121 and 181 frames, just after the first, second and third
  // one-second legs end, so x reads 2, -2 and 2.
  Step(30);
  EXPECT_NEAR(go.transform().localPosition().x, 2.0f, 1e-3f);
  Step(60);
  EXPECT_NEAR(go.transform().localPosition().x, -2.0f, 1e-3f) << "back again";
  Step(60);
  EXPECT_NEAR(go.transform().localPosition().x, 2.0f, 1e-3f);
}

TEST_F(ObstaclesTest, ARollerStartsOnlyOnceThePlayerIsCloserThanItsDistanceThenRollsTowardIt) {
  struct Case {
    const char* what;
    float ahead;  // roller z minus player z
    bool starts;
  };
  // The start distance of 7 is the roller's own default. The comparison is strict, so exactly 7.0
  // does not start it and 6.99 does.
  const Case cases[] = {
      {"exactly at the distance", 7.0f, false},
      {"a hair closer", 6.99f, true},
      {"behind the player", -3.0f, true},
  };
  Player& player = MakeUnit<Player>("Player", 3, kPlayerLayer, {0.0f, 0.0f, 0.0f});
  Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Roller& roller = Place<Roller>("Roller", {0.0f, 0.0f, c.ahead}, 15);
    roller.moveSpeed = 6.0f;
    Step(31);
    EXPECT_EQ(roller.needMove(), c.starts);
    // Half a second at speed 6 covers 3 units toward lower z. The extra frame adds 0.1, which the
    // tolerance of 0.15 absorbs.
    EXPECT_NEAR(roller.transform().position().z, c.ahead - (c.starts ? 3.0f : 0.0f), 0.15f);
    engine::Destroy(roller.gameObject());
  }
  engine::Destroy(player.gameObject());
  Step();
  // At z = 1 this roller would be well within the distance of a player at the origin, so it is the
  // absence of a player that keeps it still.
  Roller& lonely = Place<Roller>("Roller without a player", {0.0f, 0.0f, 1.0f}, 15);
  Step(5);
  EXPECT_FALSE(lonely.needMove());
}

TEST_F(ObstaclesTest, ARotatingObjectTurnsOnceAboutItsAxisPerRotateTimeTheOtherWayWhenInversed) {
  engine::GameObject& go = engine::GameObject::Create("Spinner");
  go.SetActive(false);
  auto& spin = go.AddComponent<RotatingObject>();
  spin.rotateTime = 2.0f;
  spin.rotateDirection = RotateDirection::y;
  spin.inversed = true;
  go.SetActive(true);
  // One frame turns 360 / 120 = 3°, and cos 3° is about 0.9986, so a frame more or less stays
  // inside the 0.02 tolerance.
  Step(31);  // a quarter turn: −90° about y turns +z into −x
  EXPECT_NEAR(go.transform().forward().x, -1.0f, 0.02f);
  Step(60);  // three quarters: −270°
  EXPECT_NEAR(go.transform().forward().x, 1.0f, 0.02f);
  // In all, 151 frames make about 1.25 turns, which brings forward back to -x. A spin that stopped
  // after one turn would face +z.
  Step(60);  // past a full turn, still going
  EXPECT_NEAR(go.transform().forward().x, -1.0f, 0.02f);
}

TEST_F(ObstaclesTest, ASpinningTrackCarriesItsObjectsAroundWhileTheyKeepTheirOrientation) {
  engine::GameObject& track = engine::GameObject::Create("Spinning track");
  track.SetActive(false);
  Interactable& coin = Place<Interactable>("Coin", {2.0f, 0.0f, 0.0f});
  track.AddComponent<RotatingTrack>().rotatingObjects.push_back(&coin);
  auto& spin = track.AddComponent<RotatingObject>();
  spin.rotateTime = 4.0f;
  spin.rotateDirection = RotateDirection::z;
  track.SetActive(true);
  EXPECT_EQ(coin.transform().parent(), &track.transform());
  Step(61);  // a quarter turn of the track
  // A quarter turn about z takes the coin from (2, 0, 0) to a point about 2.83 away. If it turned
  // with the track, its up vector would lie sideways and the dot product below would be near 0
  // instead of 1.
  EXPECT_GT(glm::length(coin.transform().position() - glm::vec3(2.0f, 0.0f, 0.0f)), 2.0f) << "carried away";
  EXPECT_NEAR(glm::dot(coin.transform().up(), glm::vec3(0.0f, 1.0f, 0.0f)), 1.0f, 1e-4f) << "still upright";
}

TEST_F(ObstaclesTest, SelfDestroyRemovesItsObjectAfterItsTimeOrAtTheNextLevelLoadLeavingNoHandler) {
  engine::GameObject& timed = engine::GameObject::Create("Timed");
  timed.AddComponent<SelfDestroy>().destroyTime = 2.0f;
  engine::Ref<engine::GameObject> timedRef = &timed;
  engine::GameObject& early = engine::GameObject::Create("Early");
  early.AddComponent<SelfDestroy>();
  engine::Ref<engine::GameObject> earlyRef = &early;
  Step(2);
  // One handler for each of the two objects shows that both subscribed; the empty list after the
  // load shows that both let go again.
  EXPECT_EQ(game->OnLevelStartLoading.size(), 2u);
  game->OnLevelStartLoading.Invoke(2);  // both go at the load
  Step();
  EXPECT_FALSE(timedRef);
  EXPECT_FALSE(earlyRef);
  EXPECT_TRUE(game->OnLevelStartLoading.empty());

  engine::GameObject& late = engine::GameObject::Create("Late");
  late.AddComponent<SelfDestroy>().destroyTime = 2.0f;
  engine::Ref<engine::GameObject> lateRef = &late;
  // 118 frames are about 1.97 s and the next three pass 2 s, so the removal is caught between the
  // two checks. The timed path must drop its handler too.
  Step(118);
  EXPECT_TRUE(lateRef);
  Step(3);
  EXPECT_FALSE(lateRef) << "two seconds of game time";
  EXPECT_TRUE(game->OnLevelStartLoading.empty());
}

}  // namespace
