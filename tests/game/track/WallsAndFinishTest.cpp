/*
 * Drives units into drill walls, finish walls and the finish line, and checks ropes paid, movement
 * and how a run ends. Drill tests build a wall with Wall(), touch it with a rope point and let
 * LevelChangeTimes() run frames while it records when the unit's level changes; the number of
 * entries is thus the number of drill steps. The finish tests depend on which collider makes
 * contact: the player's own collider marks the line, while rope points pay at the walls. The last
 * test joins both and needs the line crossed before the deadly wall.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/track/DrillWall.h"
#include "game/track/Finish.h"
#include "game/track/FinishWall.h"
#include "game/units/Player.h"
#include "game/units/PlayerMovement.h"
#include "tests/support/TrackWorld.h"

namespace {

constexpr glm::vec3 kAt{0.0f, 0.0f, 10.0f};

class WallsAndFinishTest : public testing_support::TrackWorld {
 protected:
  /// A drill wall with a body one unit deep and a drill effect, configured before it wakes.
  DrillWall& Wall(int ropes, float stepPercent = 0.2f) {
    engine::GameObject& go = engine::GameObject::Create("Drill wall");
    // The wall stays inactive until its counts and references are set, because waking works from
    // them.
    go.SetActive(false);
    go.SetLayer(15);
    go.transform().SetPosition(kAt);
    go.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    auto& wall = go.AddComponent<DrillWall>();
    wall.interactLayerMask = kUnitsMask;
    wall.ropesCount = ropes;
    wall.drillStepPercent = stepPercent;
    engine::GameObject& body = engine::GameObject::Create("Body", &go.transform());
    // The z scale of 1.5 is the depth that shrinks as ropes are paid; the x scale must stay at 10.
    body.transform().SetLocalScale({10.0f, 3.0f, 1.5f});
    wall.visualObject = &body.transform();
    // The name matters: the test with two units tells these sparks from a break effect by it.
    auto& fx = engine::GameObject::Create("Sparks", &go.transform()).AddComponent<engine::ParticleSystem>();
    // A looping effect does not run out by itself, so isEmitting() going false shows that the
    // drill stopped it.
    fx.looping = true;
    fx.rateOverTime = 50.0f;
    wall.drillFx = &fx;
    wall.ropesText = &engine::GameObject::Create("Ropes label", &go.transform()).AddComponent<engine::Text>();
    go.SetActive(true);
    return wall;
  }

  /// Runs frames until `seconds` of real time have passed, noting the time of every level change.
  std::vector<double> LevelChangeTimes(Unit& unit, double seconds) {
    std::vector<double> times;
    const double start = engine::Time::realtimeSinceStartup();
    // The unit may be destroyed while frames run, so the loop reads its level through a reference
    // that it can test first.
    engine::Ref<Unit> watched = &unit;
    int level = unit.Level();
    // The loop counts on Step to advance the real-time clock, whatever the time scale is.
    while (engine::Time::realtimeSinceStartup() - start < seconds) {
      Step();
      // A loss of several ropes in one frame makes one entry, so a step of 3 counts once.
      if (watched && watched->Level() != level) {
        level = watched->Level();
        times.push_back(engine::Time::realtimeSinceStartup() - start);
      }
    }
    return times;
  }
};

// Step waits are 1.0 s, then 0.8 s, 0.64 s...: changes at 1.0, 1.8, 2.44, 2.952, 3.3616 s.
TEST_F(WallsAndFinishTest, ADrillWallEatsARopeAtEverQuickerStepsUntilTheUnitHasNoneAndLeavesItStanding) {
  DrillWall& wall = Wall(5);
  Unit& unit = MakeUnit("Runner", 3);
  Step();
  // Movement is switched on first, so that CanMove() turning false can be put down to the wall.
  unit.movement->EnableMove();
  // At half speed, a drill on game time would take its first rope at 2.0 s instead of 1.0 s.
  engine::Time::SetTimeScale(0.5f);  // the drill runs in real time
  MoveTo(RopePoint(unit), kAt);
  EXPECT_FALSE(unit.CanMove()) << "stopped at the wall";
  // A fourth step would fall at 2.952 s, inside this window, so three entries also show that
  // drilling ended when the unit ran out of ropes.
  const auto times = LevelChangeTimes(unit, 3.0);
  ASSERT_EQ(times.size(), 3u);
  EXPECT_NEAR(times[0], 1.0, 0.04);
  EXPECT_NEAR(times[1], 1.8, 0.04);
  EXPECT_NEAR(times[2], 2.44, 0.04);
  EXPECT_TRUE(unit.Dead());
  EXPECT_FALSE(unit.CanMove()) << "a unit that died at the wall does not drive on";
  EXPECT_EQ(wall.ropesCount, 2);
  EXPECT_EQ(wall.ropesText->text(), "2") << "the label shows the ropes still to pay";
  // Three of the five ropes are paid, so the depth is 1.5 * 2 / 5 = 0.6.
  EXPECT_FLOAT_EQ(wall.visualObject->localScale().z, 1.5f * 2.0f / 5.0f) << "shallower by the ropes paid";
  EXPECT_FLOAT_EQ(wall.visualObject->localScale().x, 10.0f);
  EXPECT_FALSE(wall.drillFx->isEmitting());
}

TEST_F(WallsAndFinishTest, AUnitWithRopesToSpareEmptiesTheDrillWallAndDrivesOn) {
  DrillWall& wall = Wall(5);
  engine::Ref<engine::GameObject> wallObject = &wall.gameObject();
  Unit& unit = MakeUnit("Runner", 8);
  Step();
  unit.movement->EnableMove();
  MoveTo(RopePoint(unit), kAt);
  EXPECT_TRUE(wall.drillFx->isEmitting());
  // The window ends after the fifth step at 3.3616 s. Five ropes leave the wall and the unit drops
  // from 8 to 3.
  const auto times = LevelChangeTimes(unit, 3.6);
  ASSERT_EQ(times.size(), 5u);
  EXPECT_NEAR(times[4], 3.3616, 0.04);
  EXPECT_EQ(unit.Level(), 3);
  EXPECT_TRUE(unit.CanMove()) << "drives on";
  Step();
  EXPECT_FALSE(wallObject) << "used up and gone";
}

TEST_F(WallsAndFinishTest, DrillStepsAreAShareOfTheStartingCountRoundedUpAndNeverMoreThanIsLeft) {
  DrillWall& wall = Wall(5, 0.5f);
  // Half of 5 is 2.5, rounded up to 3. The first step takes 3 and the second is cut down to the 2
  // that remain.
  EXPECT_EQ(wall.drillStep(), 3);
  Unit& unit = MakeUnit("Runner", 10);
  Step();
  MoveTo(RopePoint(unit), kAt);
  // A third step would come at 2.44 s, so a window of 2.5 s also proves that there is none.
  const auto times = LevelChangeTimes(unit, 2.5);
  EXPECT_EQ(times.size(), 2u);
  EXPECT_EQ(unit.Level(), 5) << "3, then the 2 left";
}

// Steps at 1.0 s (first unit), 1.5 s (second: the wall is empty now), 1.8 s (first again). A wall
// still shrinking then must not break a second time; one already gone must not hold the first.
TEST_F(WallsAndFinishTest, TwoUnitsDrillingOneWallBreakItOnceAndBothDriveOn) {
  for (float shrink : {0.5f, 0.0f}) {
    SCOPED_TRACE(testing::Message() << "shrinks over " << shrink << " s");
    // With two ropes in the wall and a share of 0.2, the step is 0.4 rounded up to 1, so each unit
    // pays one rope.
    DrillWall& wall = Wall(2);
    wall.despawnTime = shrink;
    auto& breakFx = engine::GameObject::CreateTemplate("Break fx").AddComponent<engine::ParticleSystem>();
    wall.despawnFx = &breakFx;
    Unit& first = MakeUnit("First", 5);
    Unit& second = MakeUnit("Second", 5, kEnemyLayer);
    Step();
    MoveTo(RopePoint(first), kAt);
    // These frames bring the second contact to about half a second after the first, which puts the
    // second unit's first step at 1.5 s.
    Step(29);
    MoveTo(RopePoint(second), kAt);
    // Another 1.5 s carries the clock past 1.8 s, when the first unit's next wait ends and finds
    // nothing left to drill.
    Step(90);
    int breaks = 0;
    for (auto* fx : engine::FindObjectsOfType<engine::ParticleSystem>()) {
      if (fx->name() != "Sparks") ++breaks;
    }
    EXPECT_EQ(breaks, 1) << "one break, not one per drill";
    // Ten ropes at the start less the two in the wall leave 8; a drill that went on with an empty
    // wall would lower the sum.
    EXPECT_EQ(first.Level() + second.Level(), 8);
    EXPECT_TRUE(first.CanMove());
    EXPECT_TRUE(second.CanMove());
    // Break effects left over from this round would be counted in the next one.
    for (auto* fx : engine::FindObjectsOfType<engine::ParticleSystem>()) engine::Destroy(fx->gameObject());
    engine::Destroy(first.gameObject());
    engine::Destroy(second.gameObject());
    Step();
  }
}

TEST_F(WallsAndFinishTest, ADrillEndsQuietlyWhenItsUnitIsRemovedMidway) {
  DrillWall& wall = Wall(5);
  Unit& unit = MakeUnit("Runner", 4);
  Step();
  MoveTo(RopePoint(unit), kAt);
  // Half a second is before the first step at 1.0 s, so no rope has been paid when the unit goes.
  // The 90 frames that follow run past the moment when that step was due.
  Step(30);
  engine::Destroy(unit.gameObject());
  Step(90);
  EXPECT_EQ(wall.ropesCount, 5);
  EXPECT_FALSE(wall.drillFx->isEmitting());
}

TEST_F(WallsAndFinishTest, AnInstantWallTakesItsWholeCountAtOnceAndGoesEvenWhenTheUnitDies) {
  DrillWall& wall = Wall(5);
  // The flag is set after the wall woke, so it takes effect at the moment of contact.
  wall.instantDestroy = true;
  engine::Ref<engine::GameObject> wallObject = &wall.gameObject();
  Unit& unit = MakeUnit("Runner", 3);
  Step();
  MoveTo(RopePoint(unit), kAt);
  // The wall asks for 5 and the unit has 3; the level stops at 0 rather than going to -2.
  EXPECT_EQ(unit.Level(), 0);
  EXPECT_TRUE(unit.Dead());
  Step();
  EXPECT_FALSE(wallObject);
}

TEST_F(WallsAndFinishTest, FinishWallsShowTheirRopesTakeThemSpeedThePlayerUpAndTheLastTakesAllAndStays) {
  Player& player = MakeUnit<Player, PlayerMovement>("Player", 10);
  auto& movement = *player.GetComponent<PlayerMovement>();
  Step();
  // Builds a finish wall with its label attached before it wakes. Waking writes the number, which
  // is why the text can be checked without running a frame.
  auto wallAt = [&](float z, int damage, bool last) -> FinishWall& {
    engine::GameObject& go = engine::GameObject::Create("Finish wall");
    go.SetActive(false);
    go.transform().SetPosition({0.0f, 0.0f, z});
    go.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    auto& label = engine::GameObject::Create("Label", &go.transform()).AddComponent<engine::Text>();
    auto& wall = go.AddComponent<FinishWall>();
    wall.interactLayerMask = kPlayerMask;
    wall.damage = damage;
    wall.lastWall = last;
    wall.damageText = &label;
    go.SetActive(true);
    return wall;
  };
  FinishWall& first = wallAt(20.0f, 4, false);
  // Its damage of 1 is far below the 6 ropes the player will have left, so reaching 0 shows that
  // the last wall ignores its number.
  FinishWall& last = wallAt(30.0f, 1, true);
  EXPECT_EQ(first.damageText->text(), "4");
  engine::Ref<engine::GameObject> firstObject = &first.gameObject();
  auto& point = RopePoint(player);
  MoveTo(point, {0.0f, 0.0f, 20.0f});
  MoveTo(point, {0.0f, 0.0f, 20.3f});  // a second touch of the same wall changes nothing more
  EXPECT_EQ(player.Level(), 6);
  // Each wall adds 0.5 to the speed: 5.5 after the first, 6.0 after the last. Counting the second
  // touch would give 6.0 here already and a level of 2.
  EXPECT_FLOAT_EQ(movement.speed, 5.5f);
  MoveTo(point, {0.0f, 0.0f, 30.0f});
  EXPECT_EQ(player.Level(), 0);
  EXPECT_TRUE(player.Dead());
  EXPECT_FLOAT_EQ(movement.speed, 6.0f);
  EXPECT_EQ(last.damageText->text(), "1") << "the label keeps its number";
  Step(5);
  EXPECT_FALSE(firstObject);
  EXPECT_TRUE(last.gameObject().activeInHierarchy()) << "the last wall stays";
}

// The player's own collider on the player's layer marks the finish; rope points and other layers
// do not, and a player already dying stays a loss.
TEST_F(WallsAndFinishTest, TheFinishLineCountsOnlyTheLivingPlayersOwnCollider) {
  struct Case {
    const char* what;
    int layer;
    bool ownCollider;
    bool dying;
    bool finished;
  };
  const Case cases[] = {
      {"the player", kPlayerLayer, true, false, true},
      {"a rope point of the player", kPlayerLayer, false, false, false},
      {"the player on another layer", kEnemyLayer, true, false, false},
      {"a dying player", kPlayerLayer, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Finish& line = Place<Finish>("Finish line", kAt);
    line.playerLayer = kPlayerMask;
    // The dying player gets a single rope, so the hit of 1 below brings it to zero before it
    // reaches the line.
    Player& player = MakeUnit<Player>("Player", c.dying ? 1 : 3, c.layer);
    Step();
    if (c.dying) player.TakeDamage(1, false);
    if (c.ownCollider) {
      // The collider goes on the player's own object, unlike the ones on its rope points. That
      // difference is what ownCollider selects.
      auto& body = player.gameObject().AddComponent<engine::SphereCollider>();
      body.SetIsTrigger(true);
      MoveTo(player, kAt);
    } else {
      MoveTo(RopePoint(player), kAt);
    }
    EXPECT_EQ(player.Finished(), c.finished);
    EXPECT_EQ(line.playerFinished(), c.finished);
    engine::Destroy(line.gameObject());
    engine::Destroy(player.gameObject());
    Step();
  }
}

TEST_F(WallsAndFinishTest, ARunEndsAsAWinWhenThePlayerDiesOnTheWallsAfterCrossingTheLine) {
  std::vector<bool> ends;
  game->OnLevelEnd.Subscribe([&](bool win) { ends.push_back(win); });
  Finish& line = Place<Finish>("Finish line", kAt);
  line.playerLayer = kPlayerMask;
  FinishWall& wall = Place<FinishWall>("Finish wall", {0.0f, 0.0f, 20.0f}, 15);
  wall.interactLayerMask = kPlayerMask;
  wall.damage = 5;
  Player& player = MakeUnit<Player>("Player", 3);
  player.gameObject().AddComponent<engine::SphereCollider>().SetIsTrigger(true);
  Step();
  MoveTo(player, kAt);
  // The wall asks for 5 of the player's 3 ropes, so this contact kills it after the line has been
  // crossed.
  MoveTo(RopePoint(player), {0.0f, 0.0f, 20.0f});
  EXPECT_TRUE(player.Dead());
  // 95 frames are about 1.58 s, past the delay. Comparing the whole list also rules out a second
  // end event or a loss next to the win.
  Step(95);  // the die delay of 1.5 s
  EXPECT_EQ(ends, std::vector<bool>{true});
}

}  // namespace
