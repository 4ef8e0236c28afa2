// The shipped joint and chasing trails: their point templates and the player and enemy
// templates that carry them load cleanly and build a full trail of the right kind.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputService.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/registry/EngineComponents.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/LayerTable.h"
#include "engine/scene/Templates.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/GameC.h"
#include "game/registry/GameComponents.h"
#include "game/ropes/RopePointJoint.h"
#include "game/ropes/RopePointProcedural.h"
#include "game/ropes/RopeSimulationJoints.h"
#include "game/ropes/RopeSimulationProcedural.h"
#include "game/units/Unit.h"
#include "tests/support/WorldFixture.h"

namespace {

// Sets up the systems and component types the unit templates need, so that one helper can
// instantiate each template and check its trail.
class RopeVariantContentTest : public testing_support::WorldFixture {
 protected:
  RopeVariantContentTest() {
    world.AddSystem<engine::TaskScheduler>(world);
    world.AddSystem<engine::TweenSystem>();
    world.AddSystem<engine::PhysicsSystem>();
    world.AddSystem<engine::InputService>();  // players read the keys
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    // The test looks up the Track layer by name near its end, so the names must be loaded before
    // then.
    engine::LoadLayerNames();
    // Movements listen to this controller for the level start; it stays disabled, as the test
    // checks only the built trail.
    engine::GameObject::Create("GameC").AddComponent<GameC>().SetEnabled(false);
  }

  /// A unit from the template, started: its trail is built.
  template <class Simulation, class Point>
  void ExpectFullTrail(const std::string& name) {
    // Four calls share these checks, so the trace puts the template name into each failure
    // message.
    SCOPED_TRACE(name);
    engine::GameObject* original = engine::Templates::Find(name);
    // A fatal failure leaves only this helper, so the test still goes on to the next template.
    ASSERT_NE(original, nullptr);
    engine::GameObject& made = engine::Instantiate(*original);
    // The unit starts in this step and builds its trail then; the counts below depend on it.
    Step();
    auto* simulation = made.GetComponent<Simulation>();
    const Unit* unit = made.GetComponent<Unit>();
    ASSERT_NE(simulation, nullptr);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(simulation->followPoints.size(), 20u);
    // One rope per level: a unit at level 2 must carry two ropes, while 20 points are expected at
    // whatever level.
    EXPECT_EQ(static_cast<int>(simulation->ropes.size()), unit->Level());
    for (const auto& point : simulation->followPoints) {
      // The list holds the points by a base type, so the cast shows whether the variant's own
      // point class was built.
      EXPECT_NE(dynamic_cast<Point*>(point.get()), nullptr);
      EXPECT_FALSE(point->transform().IsChildOf(made.transform())) << "the trail moves by itself";
    }
  }
};

TEST_F(RopeVariantContentTest, TheJointAndChasingUnitsLoadAndBuildTheirTrails) {
  // Opened before the first lookup, so that messages from loading, instantiating and stepping all
  // four units reach the log checks below.
  engine::LogCapture log;
  ExpectFullTrail<RopeSimulationJoints, RopePointJoint>("player_joints");
  ExpectFullTrail<RopeSimulationJoints, RopePointJoint>("enemy_joints");
  ExpectFullTrail<RopeSimulationProcedural, RopePointProcedural>("player_procedural");
  ExpectFullTrail<RopeSimulationProcedural, RopePointProcedural>("enemy_procedural");
  EXPECT_FALSE(log.Contains("", engine::LogLevel::Error)) << log.Text();
  EXPECT_FALSE(log.Contains("", engine::LogLevel::Warning)) << log.Text();

  const auto* joint = engine::Templates::Find("rope_point_joint")->GetComponent<RopePointJoint>();
  ASSERT_NE(joint->joint, nullptr);
  // Asserted rather than expected, since the next check dereferences the body.
  ASSERT_NE(joint->Rigidbody(), nullptr);
  EXPECT_FALSE(joint->Rigidbody()->useGravity()) << "a towed trail must not sag through the track";
  const auto* chasing = engine::Templates::Find("rope_point_procedural")->GetComponent<RopePointProcedural>();
  EXPECT_TRUE(chasing->groundMask.Contains(engine::LayerMask::NameToLayer("Track")));
  EXPECT_NE(chasing->snakeMovementTransform, nullptr);
  EXPECT_TRUE(chasing->rotationPoint->IsChildOf(*chasing->snakeMovementTransform)) << "the ring snakes";
}

}  // namespace
