/*
 * Pins down a unit's level and what hangs on it: the ring radius, the calls to the rope
 * simulation, death with its delayed removal, and movement. Units start on the first step after
 * they are made, so fields such as the start level or the ropes are set before it. The fixture's
 * subscriptions and recording ropes write to one journal, which lets the tests check order across
 * events and rope calls.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "tests/game/units/UnitsFixture.h"

namespace {

using ::testing::ElementsAre;
using units_tests::UnitsFixture;

class UnitTest : public UnitsFixture {};

// Opens the protected death so a second call while dying can be tried.
class DyingUnit final : public Unit {
 public:
  using Unit::Die;
};

TEST_F(UnitTest, RingRadiusFollowsTheLevelUpToTheCapWhileTheLevelGoesOn) {
  struct Row {
    int level;
    float radius;
  };
  // From level 2 to 25 the radii fit 0.2 / sin(pi / level), for example 0.2 / sin(30°) = 0.4 at
  // level 6. Level 1 has no ring and gives 0, and above 25 the radius stays at its level 25 value.
  const Row table[] = {{1, 0.0f},     {2, 0.2f},     {3, 0.2309f},  {4, 0.2828f},  {5, 0.3403f},  {6, 0.4f},
                       {10, 0.6472f}, {15, 0.9619f}, {20, 1.2785f}, {25, 1.5957f}, {26, 1.5957f}, {30, 1.5957f}};
  Unit& unit = MakeUnit({0, 0, 0});
  Step();
  // Each call adds one level, the 2 being a material, so the rows must be in rising order. The
  // last row leaves the unit at 30, and the damage of 27 then brings it to 3.
  for (const Row& row : table) {
    while (unit.Level() < row.level) unit.AddRope(2);
    EXPECT_EQ(unit.Level(), row.level);
    EXPECT_NEAR(unit.Height(), row.radius, 1e-4f) << "level " << row.level;
  }
  // Going down again takes the same table backwards.
  unit.TakeDamage(27, false);
  EXPECT_EQ(unit.Level(), 3);
  EXPECT_NEAR(unit.Height(), 0.2309f, 1e-4f);
}

TEST_F(UnitTest, StartSetsTheLevelThenInitialisesTheRopesAndOnlyRealChangesAreAnnounced) {
  Unit& unit = MakeUnit({0, 0, 0}, 4);
  Step();
  EXPECT_THAT(journal, ElementsAre("level 4", "ropes init at level 4"));
  EXPECT_NEAR(unit.Height(), 0.2828f, 1e-4f);

  journal.clear();
  Unit& zero = MakeUnit({3, 0, 0}, 0);
  Unit& negative = MakeUnit({6, 0, 0}, -3);
  Step();
  EXPECT_THAT(journal, ElementsAre("ropes init at level 0", "ropes init at level 0")) << "0 is no change";
  EXPECT_EQ(zero.Level(), 0);
  EXPECT_EQ(negative.Level(), 0) << "a negative level is stored as 0";
}

TEST_F(UnitTest, AKillingHitLowersTheLevelRemovesTheRopesStopsAndRemovesTheUnitAfterTheDelay) {
  Unit& unit = MakeUnit({0, 0, 0}, 3);
  Step();
  game->LevelStart();
  ASSERT_TRUE(unit.CanMove());
  journal.clear();
  // Subscribed after the fixture's own handler, so "level 0" is written first and this entry then
  // shows whether the unit could still move during the announcement.
  unit.OnLevelChanged.Subscribe([&](int) { journal.push_back(unit.CanMove() ? "moving" : "stopped"); });

  unit.TakeDamage(5, true);
  journal.push_back(unit.CanMove() ? "moving" : "stopped");
  EXPECT_THAT(journal, ElementsAre("level 0", "moving", "ropes remove 3 thrown", "stopped"))
      << "only the remaining levels go, and the movement stops once the ropes are gone";
  EXPECT_TRUE(unit.Dead());

  // The reference reads as null once the object is destroyed; the plain unit reference must not be
  // used after that.
  engine::Ref<engine::GameObject> object = &unit.gameObject();
  // The delay is 90 frames: nothing yet after 89, and the death has come by 91.
  Step(Frames(1.5) - 1);
  EXPECT_EQ(journal.back(), "stopped") << "not removed before dieDelay";
  Step(2);
  EXPECT_EQ(journal.back(), "die");
  EXPECT_FALSE(object) << "the unit's object is destroyed with the death";
}

TEST_F(UnitTest, ADeadUnitIgnoresDamageButStillTakesRopesAndDiesOnlyOnce) {
  DyingUnit& unit = MakeUnit<DyingUnit>({0, 0, 0}, 0);
  Step();
  journal.clear();
  // The level stays 0, so no level change is announced, yet the ropes are still told to remove 0.
  unit.TakeDamage(0, false);
  EXPECT_TRUE(unit.Dead()) << "a unit already at level 0 dies at the next hit, even of 0";
  EXPECT_THAT(journal, ElementsAre("ropes remove 0"));

  Step(Frames(1.0));
  unit.Die();  // while dying: must not restart the delay
  unit.TakeDamage(1, true);
  unit.AddRope(-1);
  EXPECT_EQ(unit.Level(), 1) << "a rope gained while dying still counts";
  // 91 frames since the hit. Had the second death call restarted the delay at frame 60, "die"
  // would not be due before frame 150.
  Step(Frames(0.5) + 1);
  EXPECT_THAT(journal, ElementsAre("ropes remove 0", "level 1", "ropes add -1", "die"));
}

TEST_F(UnitTest, AUnitDiesAtTheHeightLimitAndNotAboveIt) {
  Unit& above = MakeUnit({0, -9.999f, 0});
  Unit& at = MakeUnit({3, -10.0f, 0});
  // The single step both starts the units and checks their height; -10 itself already counts as a
  // fall.
  Step();
  EXPECT_FALSE(above.Dead());
  EXPECT_TRUE(at.Dead());
}

TEST_F(UnitTest, DrillingStopsTheUnitAndJumpsGoToTheMovement) {
  Unit& unit = MakeUnit({0, 0, 0}, 2);
  Step();
  // Movement needs a started level, so without this call the unit could not move even after the
  // drill stops.
  game->LevelStart();
  unit.StartDrill();
  EXPECT_FALSE(unit.CanMove());
  unit.StopDrill();
  EXPECT_TRUE(unit.CanMove());
  unit.Jump();
  // Read without a step, so no frame can change the speed in between.
  EXPECT_FLOAT_EQ(unit.movement->UpSpeed(), unit.movement->jumpSpeed);
}

TEST_F(UnitTest, PositionalDamagePlaysTheEffectWhereItHits) {
  engine::GameObject& fxTemplate = engine::GameObject::Create("Sparks");
  auto& sparks = fxTemplate.AddComponent<engine::ParticleSystem>();
  sparks.playOnAwake = false;
  Unit& unit = MakeUnit({0, 0, 0}, 3);
  unit.takeDamageFx = &sparks;
  Step();

  unit.TakeDamage(1, {1.0f, 2.0f, 3.0f}, true);
  int playing = 0;
  for (engine::ParticleSystem* fx : engine::FindObjectsOfType<engine::ParticleSystem>()) {
    // The template is a particle system in the world too. Skipping it leaves the copy played at
    // the hit, and the count below keeps the loop from passing when there is none.
    if (fx == &sparks) continue;
    ++playing;
    EXPECT_EQ(fx->transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(fx->isEmitting());
  }
  EXPECT_EQ(playing, 1);
  EXPECT_EQ(unit.Level(), 2);
}

TEST_F(UnitTest, AUnitWithoutRopesLogsOnceAndKeepsItsLevel) {
  engine::LogCapture log;
  Unit& unit = MakeUnit({0, 0, 0}, 2);
  // Cleared before the first step, so the start, the added rope and the damage all run without
  // ropes, yet they share a single log line.
  unit.ropeSimulation = nullptr;
  Step();
  unit.AddRope(1);
  unit.TakeDamage(1, true);
  EXPECT_EQ(unit.Level(), 2);
  EXPECT_EQ(log.Count("no rope simulation"), 1);
}

}  // namespace
