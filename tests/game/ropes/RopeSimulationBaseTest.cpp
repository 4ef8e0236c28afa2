#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/ropes/RopeTrailFixture.h"

namespace {

using RopeSimulationBaseTest = rope_testing::RopeTrailFixture;

std::size_t SlotsOn(RopePoint& point) { return point.AttachObjects.size(); }

TEST_F(RopeSimulationBaseTest, InitBuildsTheTrailStraightBehindTheUnitWithItsStartRopes) {
  Unit& runner = MakeUnit(1, 25, 5);
  ASSERT_EQ(simulation->followPoints.size(), 5u) << "one point per rope bone";
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(Point(i).Index, static_cast<int>(i));
    EXPECT_NEAR(glm::distance(Point(i).transform().position(), glm::vec3(0, 1, -0.5f * static_cast<float>(i))), 0.0f,
                1e-5f);
  }
  ASSERT_EQ(simulation->ropes.size(), 1u);
  // One rope on a ring of radius 0 runs through the point centres; the hole filler has no size.
  EXPECT_EQ(Rope(0).bones[3]->position(), Point(3).transform().position());
  EXPECT_EQ(simulation->holeFiller->localScale(), glm::vec3(0, 0, 1));
  EXPECT_EQ(simulation->holeFiller->parent(), &Point(4).transform());
  EXPECT_EQ(runner.Level(), 1);
}

// The rope list follows the level up to the cap, whatever comes: gains at the cap, losses
// beyond the rope count, levels above the count.
TEST_F(RopeSimulationBaseTest, RopeCountIsTheLevelCappedAtTheMaximum) {
  const struct {
    int start, maximum;
    int gains, losses;
    std::size_t ropes;
    int level;
  } cases[] = {
      {30, 25, 0, 0, 25, 30},                       // a start above the cap shows the cap
      {24, 25, 1, 0, 25, 25},                       // the 25th rope
      {25, 25, 2, 0, 25, 27},                       // gains at the cap add nothing
      {27, 25, 0, 1, 25, 26},                       // a loss while the level stays above the count removes nothing
      {27, 25, 0, 4, 23, 23},                       // until the level drops below it
      {5, 25, 0, 3, 2, 2},    {3, 25, 0, 9, 0, 0},  // losses beyond the count are absorbed
  };
  for (const auto& c : cases) {
    Unit& runner = MakeUnit(c.start, c.maximum);
    for (int i = 0; i < c.gains; ++i) runner.AddRope(-1);
    if (c.losses) runner.TakeDamage(c.losses, false);
    EXPECT_EQ(runner.Level(), c.level);
    EXPECT_EQ(simulation->ropes.size(), c.ropes) << "start " << c.start << " +" << c.gains << " -" << c.losses;
    for (auto& point : simulation->followPoints) ASSERT_EQ(SlotsOn(*point), c.ropes);
    engine::Destroy(runner.gameObject());
    Step();
  }
}

// Removed ropes leave the list and vanish at once; their objects are kept, inactive, for the
// next ropes gained.
TEST_F(RopeSimulationBaseTest, RemovedRopesAreThrownAndSwitchOffAtOnce) {
  Unit& runner = MakeUnit(5);
  std::vector<RopeScript*> before;
  for (auto& rope : simulation->ropes) before.push_back(rope.get());
  runner.TakeDamage(3, true);
  ASSERT_EQ(simulation->ropes.size(), 2u);
  EXPECT_EQ(ThrownCount(), 3);
  int switchedOff = 0;
  std::set<RopeScript*> kept;
  for (auto& rope : simulation->ropes) kept.insert(rope.get());
  for (RopeScript* rope : before) {
    if (!kept.count(rope)) switchedOff += !rope->gameObject().activeInHierarchy();
  }
  EXPECT_EQ(switchedOff, 3);
  Step();
  int shown = 0;
  world.ForEachObject([&shown](engine::GameObject& go) { shown += go.GetComponent<RopeScript>() != nullptr; }, false);
  EXPECT_EQ(shown, 2);
}

// [SECTION] What churn makes is kept for reuse

namespace {

std::vector<glm::vec3> BoneScales(RopeScript& rope) {
  std::vector<glm::vec3> scales;
  for (auto& bone : rope.bones) scales.push_back(bone->localScale());
  return scales;
}

int RopeObjects(engine::World& world) {
  int n = 0;
  world.ForEachObject([&n](engine::GameObject& go) { n += go.GetComponent<RopeScript>() != nullptr; }, true);
  return n;
}

}  // namespace

// A rope lost in the middle of its bounce and gained back is the same object, shown as a new
// rope would be: the old bounce does not go on under the new one, and it follows its slots.
TEST_F(RopeSimulationBaseTest, ARopeGainedAfterALossIsTheLostOneMadeNewAgain) {
  Unit& runner = MakeUnit(5);
  runner.AddRope(-1);  // every rope bounces, bone after bone
  Step(4);
  std::set<RopeScript*> held;
  for (auto& rope : simulation->ropes) held.insert(rope.get());
  runner.TakeDamage(1, false);
  RopeScript* lost = nullptr;
  for (RopeScript* rope : held) {
    if (std::none_of(simulation->ropes.begin(), simulation->ropes.end(),
                     [rope](const engine::Ref<RopeScript>& r) { return r.get() == rope; })) {
      lost = rope;
    }
  }
  ASSERT_NE(lost, nullptr);
  const std::vector<glm::vec3> made(lost->bones.size(), glm::vec3(1.0f));
  EXPECT_EQ(BoneScales(*lost), made) << "put away at the scale it was made with";
  Step(30);  // longer than the bounce: a tween left running would still write the bones
  EXPECT_EQ(BoneScales(*lost), made);

  simulation->AddRope(2, true);
  ASSERT_EQ(simulation->ropes.size(), 6u);
  EXPECT_EQ(simulation->ropes.back().get(), lost);
  EXPECT_TRUE(lost->gameObject().activeInHierarchy());
  EXPECT_EQ(lost->MaterialId(), 2);
  EXPECT_EQ(lost->GetMaterial()->name, "c2");
  Step(30);
  EXPECT_EQ(BoneScales(*lost), made) << "an instant gain shows every bone at full size";
  for (std::size_t i = 0; i < lost->bones.size(); ++i) {
    const AttachObject& slot = *Point(i).AttachObjects.back();
    EXPECT_LT(glm::distance(lost->bones[i]->position(), slot.attachTransform->position()), 1e-4f) << "bone " << i;
  }
  EXPECT_EQ(RopeObjects(world), 6) << "nothing new was made";
}

// A thrown copy comes back after its flight, inactive and in its first shape, and the next
// throw takes it: it starts from still in the new rope's pose, as a new copy does.
TEST_F(RopeSimulationBaseTest, AThrownCopyReturnsAfterItsFlightAndIsThrownAgainFromStill) {
  thrownLifetime = 0.25f;
  Unit& runner = MakeUnit(5);
  runner.TakeDamage(1, true);
  VisualsRope* copy = nullptr;
  world.ForEachObject(
      [&copy](engine::GameObject& go) {
        if (auto* v = go.GetComponent<VisualsRope>()) copy = v;
      },
      true);
  ASSERT_NE(copy, nullptr);
  std::vector<glm::vec3> madeAt;
  for (auto& body : simulation->visualsRopeTemplate->bones) madeAt.push_back(body->transform().localPosition());
  Step(10);
  EXPECT_TRUE(copy->gameObject().activeSelf()) << "still in the air";
  Step(10);
  ASSERT_EQ(ThrownCount(), 1) << "kept, not destroyed";
  EXPECT_FALSE(copy->gameObject().activeSelf());
  for (std::size_t i = 0; i < copy->bones.size(); ++i) {
    EXPECT_LT(glm::distance(copy->bones[i]->transform().localPosition(), madeAt[i]), 1e-5f) << "bone " << i;
  }

  // Straight up at the throw force, whatever speed it landed with.
  copy->trowVectorXLimit = 0.0f;
  copy->forceRange = 0.0f;
  runner.transform().SetPosition({4, 1, 10});
  runner.TakeDamage(1, true);
  EXPECT_EQ(ThrownCount(), 1) << "the same copy thrown again";
  EXPECT_TRUE(copy->gameObject().activeSelf());
  Step();
  for (std::size_t i = 0; i < copy->bones.size(); ++i) {
    const glm::vec3 v = copy->bones[i]->velocity();
    EXPECT_NEAR(v.x, 0.0f, 1e-3f) << "bone " << i;
    EXPECT_NEAR(glm::length(v), copy->throwForce, 0.05f) << "bone " << i;
  }
}

// Copies outlive the unit that threw them: one in the air still lands and goes, an idle one
// goes with the unit.
TEST_F(RopeSimulationBaseTest, ThrownCopiesGoOnceTheirThrowerHasGone) {
  thrownLifetime = 0.25f;
  Unit& runner = MakeUnit(5);
  runner.TakeDamage(2, true);
  Step(20);
  runner.TakeDamage(1, true);  // one copy back in the air, one idle
  ASSERT_EQ(ThrownCount(), 2);
  engine::Destroy(runner.gameObject());
  Step();
  EXPECT_EQ(ThrownCount(), 1);
  Step(20);
  EXPECT_EQ(ThrownCount(), 0);
}

// A unit at the cap that keeps gaining stands above its rope count; a hit then throws a copy of
// a rope but keeps them all, and the rings are rebuilt as they were.
TEST_F(RopeSimulationBaseTest, AHitAboveTheCountThrowsACopyButKeepsEveryRope) {
  Unit& runner = MakeUnit(26);
  const auto materials = [this] {
    std::multiset<int> ids;
    for (auto& rope : simulation->ropes) ids.insert(rope->MaterialId());
    return ids;
  }();
  runner.TakeDamage(1, true);
  EXPECT_EQ(simulation->ropes.size(), 25u);
  EXPECT_EQ(ThrownCount(), 1);
  EXPECT_EQ(SlotsOn(Point(0)), 25u);
  VisualsRope* copy = nullptr;
  world.ForEachObject(
      [&copy](engine::GameObject& go) {
        if (auto* v = go.GetComponent<VisualsRope>()) copy = v;
      },
      false);
  ASSERT_NE(copy, nullptr);
  const std::string& colour = copy->skinnedMeshRenderer->material->name;
  EXPECT_TRUE(colour == "c0" || colour == "c1" || colour == "c2") << "the copy wears a rope's colour";
  EXPECT_EQ(materials.size(), 25u);
}

TEST_F(RopeSimulationBaseTest, LastRopeMaterialIsTheNewestRopesColour) {
  Unit& runner = MakeUnit(0);
  EXPECT_EQ(simulation->GetLastRopeMaterial(), -1);
  for (int id : {2, 0, 1}) runner.AddRope(id);
  EXPECT_EQ(simulation->GetLastRopeMaterial(), 1);
  EXPECT_EQ(Rope(0).MaterialId(), 2);
}

// From ten ropes on, every second rope starts its bounce later, so the wave ripples across the
// bundle; below ten they all start together.
TEST_F(RopeSimulationBaseTest, EverySecondRopeBouncesLateFromTenRopesOn) {
  for (int ropesAfterGain : {9, 10, 25}) {
    Unit& runner = MakeUnit(ropesAfterGain - 1);
    runner.AddRope(-1);
    Step(6);  // 0.1 s: undelayed ropes are well into their bounce, delayed ones have not begun
    for (std::size_t k = 0; k < simulation->ropes.size(); ++k) {
      const bool late = ropesAfterGain >= 10 && k % 2 == 1;
      EXPECT_EQ(Rope(k).bones[0]->localScale().x > 1.0f, !late) << ropesAfterGain << " ropes, rope " << k;
    }
    Step(24);  // 0.5 s: the late ones are bouncing too
    for (std::size_t k = 1; ropesAfterGain >= 10 && k < simulation->ropes.size(); k += 2) {
      EXPECT_NE(Rope(k).bones[1]->localScale().x, 1.0f) << ropesAfterGain << " ropes, rope " << k;
    }
    engine::Destroy(runner.gameObject());
    Step();
  }
}

TEST_F(RopeSimulationBaseTest, AGainAtTheCapBouncesEveryRopeWithoutARebuild) {
  Unit& runner = MakeUnit(3, 3);
  std::vector<AttachObject*> slots;
  for (auto& slot : Point(1).AttachObjects) slots.push_back(slot.get());
  runner.AddRope(1);
  Step(3);
  EXPECT_EQ(simulation->ropes.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_GT(Rope(k).bones[0]->localScale().x, 1.0f);
    EXPECT_EQ(Point(1).AttachObjects[k].get(), slots[k]);
  }
}

TEST_F(RopeSimulationBaseTest, RingsTurnOnlyWhileTheUnitCanMove) {
  MakeUnit(3, 25, 3, [](RopeSimulation& s) {
    s.pointsRotationSpeed = 90.0f;
    s.pointsRotationOffset = 10.0f;
  });
  auto angle = [this](std::size_t i) { return Point(i).rotationPoint->localEulerAngles().z; };
  EXPECT_NEAR(angle(2), 20.0f, 1e-3f) << "the trail's twist";
  Step(30);
  EXPECT_NEAR(angle(0), 0.0f, 1e-3f);
  movement->EnableMove();
  Step(30);
  EXPECT_NEAR(angle(0), 45.0f, 0.01f);
  EXPECT_NEAR(angle(2), 65.0f, 0.01f);
  movement->DisableMove();
  Step(30);
  EXPECT_NEAR(angle(0), 45.0f, 0.01f);
}

// Broken configuration: a missing thrown-rope template skips the throws (the ropes still go) and
// is reported once; a point template of a kind the trail cannot move stops the set-up.
TEST_F(RopeSimulationBaseTest, AMissingThrownRopeTemplateSkipsTheThrowAndIsReportedOnce) {
  Unit& runner = MakeUnit(6, 25, 4, [](RopeSimulation& s) { s.visualsRopeTemplate = nullptr; });
  engine::LogCapture log;
  runner.TakeDamage(2, true);
  runner.TakeDamage(1, true);
  EXPECT_EQ(simulation->ropes.size(), 3u);
  EXPECT_EQ(ThrownCount(), 0);
  EXPECT_EQ(log.Count("'Runner'"), 1) << log.Text();
}

class OtherPoint : public RopePoint {};

TEST_F(RopeSimulationBaseTest, APointTemplateOfAnotherKindStopsInitNamingTheObject) {
  engine::LogCapture log;
  engine::GameObject& other = engine::GameObject::CreateTemplate("FancyPoint");
  Unit& runner =
      MakeUnit(3, 25, 4, [&other](RopeSimulation& s) { s.ropePointTemplate = &other.AddComponent<OtherPoint>(); });
  EXPECT_TRUE(log.Contains("'FancyPoint'", engine::LogLevel::Error)) << log.Text();
  EXPECT_TRUE(log.Contains("'Runner'", engine::LogLevel::Error)) << log.Text();
  EXPECT_TRUE(simulation->followPoints.empty());
  EXPECT_TRUE(simulation->ropes.empty());
  runner.AddRope(-1);
  runner.TakeDamage(2, true);
  movement->EnableMove();
  Step(3);
  EXPECT_TRUE(simulation->ropes.empty()) << "a trail that was never built ignores the unit";
}

}  // namespace
