/*
 * Checks the rope and unit templates against the counts and links they must agree on. The first
 * test reads the templates as loaded, with no frame run; the second instantiates each unit and
 * steps a frame so that its trail is built before it is inspected. The figure of 20 ties the two
 * together, as the number of rope bones and of follow points in a unit's trail. Log captures
 * opened before the templates are fetched turn logged errors into failures.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/InputService.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/registry/EngineComponents.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/GameC.h"
#include "game/effects/AutoDestroy.h"
#include "game/registry/GameComponents.h"
#include "game/ropes/RopePoint.h"
#include "game/ropes/RopeScript.h"
#include "game/ropes/RopeSimulation.h"
#include "game/ropes/VisualsRope.h"
#include "game/units/Unit.h"
#include "tests/support/WorldFixture.h"

namespace {

class RopeContentTest : public testing_support::WorldFixture {
 protected:
  // Registration comes before the first Templates::Find, so that the component types a template
  // uses are known when it is built.
  RopeContentTest() {
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    engine::LoadLayerNames();
  }
};

// The shipped rope and its thrown copy load cleanly and agree with each other: one listed bone
// per mesh bone, every colour present, and a physics bone for every rope bone.
TEST_F(RopeContentTest, TheRopeAndItsThrownCopyLoadAndMatch) {
  engine::LogCapture log;
  engine::GameObject* ropeRoot = engine::Templates::Find("rope");
  engine::GameObject* thrownRoot = engine::Templates::Find("thrown_rope");
  ASSERT_NE(ropeRoot, nullptr);
  ASSERT_NE(thrownRoot, nullptr);
  EXPECT_FALSE(log.Contains("", engine::LogLevel::Error)) << log.Text();

  const RopeScript* rope = ropeRoot->GetComponent<RopeScript>();
  ASSERT_NE(rope, nullptr);
  // This fixes the length at 20, while the next line catches a bone list that is shorter or longer
  // than that.
  EXPECT_EQ(rope->BonesCount(), 20);
  EXPECT_EQ(static_cast<int>(rope->bones.size()), rope->BonesCount());
  ASSERT_GE(rope->materialData.size(), 8u);
  for (const auto& m : rope->materialData) EXPECT_NE(m.Material, nullptr);

  const VisualsRope* thrown = thrownRoot->GetComponent<VisualsRope>();
  ASSERT_NE(thrown, nullptr);
  EXPECT_EQ(thrown->bones.size(), rope->bones.size());
  // A matching size is not enough, since an entry may refer to nothing; each one is resolved here.
  for (const auto& body : thrown->bones) EXPECT_NE(body.get(), nullptr);
  EXPECT_EQ(thrown->skinnedMeshRenderer->bones.size(), rope->bones.size());
  EXPECT_NE(thrownRoot->GetComponent<AutoDestroy>(), nullptr) << "thrown copies must go by themselves";
}

// Every unit template carries a path-following trail of the shipped rope: one point per rope bone,
// its start ropes bound, and colliders that name the unit.
TEST_F(RopeContentTest, EveryUnitTemplateRunsWithItsRopes) {
  world.AddSystem<engine::TaskScheduler>(world);
  world.AddSystem<engine::TweenSystem>();
  world.AddSystem<engine::PhysicsSystem>();
  world.AddSystem<engine::InputService>();  // the player reads the keys
  // The controller is present but disabled, which keeps its own updates out of the test.
  engine::GameObject::Create("GameC").AddComponent<GameC>().SetEnabled(false);
  for (const char* name : {"player", "enemy_small", "enemy_medium", "enemy_big"}) {
    engine::LogCapture log;
    engine::GameObject* unitTemplate = engine::Templates::Find(name);
    ASSERT_NE(unitTemplate, nullptr) << name;
    engine::GameObject& copy = engine::Instantiate(*unitTemplate);
    // Ropes and follow points are set up as the copy starts, so the checks below need this frame.
    Step();
    const Unit* unit = copy.GetComponent<Unit>();
    const RopeSimulation* ropes = copy.GetComponent<RopeSimulation>();
    ASSERT_NE(unit, nullptr) << name;
    ASSERT_NE(ropes, nullptr) << name;
    EXPECT_EQ(ropes->followPoints.size(), 20u) << name;
    // The level may exceed the number of ropes: level 12 with a maximum of 10 would give 10, while
    // level 3 would give 3.
    EXPECT_EQ(static_cast<int>(ropes->ropes.size()), std::min(unit->Level(), unit->MaximumLevel())) << name;
    // Fatal, because the next line reads through this collider.
    ASSERT_NE(ropes->followPoints[0]->collider.get(), nullptr) << name;
    EXPECT_EQ(ropes->followPoints[0]->collider->Unit.get(), unit) << name;
    EXPECT_FALSE(log.Contains("", engine::LogLevel::Error)) << name << "\n" << log.Text();
    EXPECT_FALSE(log.Contains("no rope simulation")) << name;
    // Destroying the copy and running a frame clears it away before the next template joins the
    // same world.
    engine::Destroy(copy);
    Step();
  }
}

}  // namespace
