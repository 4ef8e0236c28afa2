#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "game/units/Enemy.h"
#include "game/units/EnemyMovement.h"
#include "game/units/Player.h"
#include "game/units/PlayerMovement.h"
#include "tests/support/TrackWorld.h"

namespace {

constexpr glm::vec3 kEnemyAt{0.0f, 0.0f, 30.0f};

class EnemyTest : public testing_support::TrackWorld {
 protected:
  /// An enemy with its trigger on its own object, waiting at kEnemyAt, and a player far behind
  /// with one rope point to touch it with.
  void Meet(int playerLevel, int enemyLevel) {
    player = &MakeUnit<Player, PlayerMovement>("Player", playerLevel);
    enemy = &MakeUnit<Enemy, EnemyMovement>("Enemy", enemyLevel, kEnemyLayer, kEnemyAt);
    enemy->playerLayer = kPlayerMask;
    auto& trigger = enemy->gameObject().AddComponent<engine::SphereCollider>();
    trigger.SetIsTrigger(true);
    Step();
    point = &RopePoint(*player);
    enemy->OnConsume.Subscribe([this] { ++consumed; });
  }
  /// One touch of the enemy by the player's rope point, then away again.
  void Touch() {
    MoveTo(*point, enemy->transform().position());
    MoveTo(*point, kAway);
  }

  Player* player = nullptr;
  Enemy* enemy = nullptr;
  RopePointCollider* point = nullptr;
  int consumed = 0;
};

TEST_F(EnemyTest, APlayerAsBigAsTheEnemyOverrunsItAndABiggerEnemyKnocksThePlayerBackOncePerSecond) {
  struct Case {
    int playerLevel, enemyLevel;
    bool overrun;
    int playerAfter, enemyAfter;
  };
  const Case cases[] = {
      {5, 5, true, 6, 4},   // ties go to the player; the first rope moves at once
      {4, 5, false, 2, 5},  // knocked aside, half the ropes lost
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.playerLevel << " against " << c.enemyLevel);
    Meet(c.playerLevel, c.enemyLevel);
    Touch();
    EXPECT_EQ(consumed, c.overrun ? 1 : 0);
    EXPECT_EQ(player->Level(), c.playerAfter);
    EXPECT_EQ(enemy->Level(), c.enemyAfter);
    EXPECT_FALSE(enemy->canBeConsumed());
    if (!c.overrun) {
      EXPECT_FALSE(player->GetComponent<PlayerMovement>()->CanControl()) << "pushed aside";
      Touch();
      EXPECT_EQ(player->Level(), c.playerAfter) << "ignored within the second";
      Step(58);
      EXPECT_TRUE(enemy->canBeConsumed());
      Touch();
      EXPECT_EQ(player->Level(), 1);
    }
    engine::Destroy(player->gameObject());
    engine::Destroy(enemy->gameObject());
    Step();
    consumed = 0;
  }
}

TEST_F(EnemyTest, AnOverrunEnemyHandsItsRopesOverOneASecondNewestFirstAndDies) {
  Meet(6, 4);
  RopesOf(*enemy).materials = {1, 2, 3, 4};
  engine::Ref<engine::GameObject> enemyObject = &enemy->gameObject();
  std::vector<int> levels;
  Touch();
  levels.push_back(player->Level());
  for (int second = 1; second <= 3; ++second) {
    Step(58);
    EXPECT_EQ(player->Level(), levels.back()) << "not before the second is over";
    Step(2);
    levels.push_back(player->Level());
  }
  EXPECT_EQ(levels, (std::vector<int>{7, 8, 9, 10}));
  EXPECT_EQ(RopesOf(*player).materials, (std::vector<int>{0, 0, 0, 0, 0, 0, 4, 3, 2, 1}));
  EXPECT_TRUE(enemy->Dead());
  Step(92);
  EXPECT_FALSE(enemyObject) << "removed its die delay later";
  EXPECT_EQ(player->Level(), 10);
}

// Our call: the enemy is drained once; a second pass of the player does not pay it out again.
TEST_F(EnemyTest, PassingThroughAnEnemyAgainWhileItHandsOverGivesNoExtraRopes) {
  Meet(6, 4);
  Touch();
  Step(65);
  Touch();
  Step(240);
  EXPECT_EQ(player->Level(), 10);
  EXPECT_EQ(consumed, 1);
}

TEST_F(EnemyTest, TheHandOverStopsWhenTheReceiverIsRemoved) {
  Meet(6, 4);
  Touch();
  engine::Destroy(player->gameObject());
  Step(130);
  EXPECT_EQ(enemy->Level(), 3) << "keeps what it could not hand over";
  EXPECT_FALSE(enemy->Dead());
}

TEST_F(EnemyTest, OnlyThePlayersRopePointsOnThePlayersLayersCount) {
  Meet(6, 4);
  Unit& other = MakeUnit<Enemy, EnemyMovement>("Other enemy", 9, kEnemyLayer);
  auto& bodyOnly = engine::GameObject::Create("Player body", &player->transform());
  bodyOnly.SetLayer(kPlayerLayer);
  bodyOnly.AddComponent<engine::SphereCollider>().SetIsTrigger(true);
  Step();
  MoveTo(RopePoint(other), kEnemyAt);      // enemies never touch each other
  MoveTo(bodyOnly.transform(), kEnemyAt);  // no rope point
  EXPECT_EQ(consumed, 0);
  EXPECT_EQ(enemy->Level(), 4);
  EXPECT_TRUE(enemy->canBeConsumed());
}

TEST_F(EnemyTest, AnEnemyRunsOnceThePlayerIsNearWeavingAroundItsLineOrStraightWithoutAWeave) {
  for (float weave : {1.0f, 0.0f}) {
    SCOPED_TRACE(weave);
    player = &MakeUnit<Player, PlayerMovement>("Player", 3, kPlayerLayer, {0.0f, 0.0f, 0.0f});
    enemy = &MakeUnit<Enemy, EnemyMovement>("Enemy", 3, kEnemyLayer, {2.0f, 0.0f, 12.0f});
    auto& run = *enemy->GetComponent<EnemyMovement>();
    run.leftRightMovement = weave;
    Step();
    run.EnableMove();  // the level start, for the enemy alone: the player stands still
    Step(10);
    EXPECT_FALSE(run.needMove()) << "12 ahead, farther than 10";
    EXPECT_FLOAT_EQ(enemy->transform().position().z, 12.0f);
    player->transform().SetPosition({0.0f, 0.0f, 2.5f});
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
      Step(30);
      xs.push_back(enemy->transform().position().x);
    }
    EXPECT_TRUE(run.needMove());
    EXPECT_NEAR(enemy->transform().position().z, 12.0f + 5.0f * 2.0f, 0.2f);
    if (weave > 0.0f) {  // +1 at 0.5 s, back through the line, −1 at 1.5 s
      EXPECT_NEAR(xs[0], 3.0f, 0.1f);
      EXPECT_NEAR(xs[1], 2.0f, 0.1f);
      EXPECT_NEAR(xs[2], 1.0f, 0.1f);
      EXPECT_NEAR(xs[3], 2.0f, 0.1f);
    } else {
      for (float x : xs) EXPECT_FLOAT_EQ(x, 2.0f);
    }
    engine::Destroy(player->gameObject());
    engine::Destroy(enemy->gameObject());
    Step();
  }
}

}  // namespace
