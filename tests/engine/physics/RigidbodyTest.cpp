#include <gmock/gmock.h>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::ForceMode;
using engine::GameObject;
using engine::Rigidbody;
using testing_support::PhysicsFixture;

class Bodies : public PhysicsFixture {
 protected:
  Rigidbody& Ball(const std::string& name, const glm::vec3& position, float mass = 1.0f) {
    GameObject& go = Object(name, position);
    go.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    auto& body = go.AddComponent<Rigidbody>();
    body.SetMass(mass);
    return body;
  }
};

TEST_F(Bodies, ADynamicBodyFallsUnderGravityAndLandsOnStaticGeometry) {
  Box("ground", {0, -0.5f, 0}, {10, 1, 10});
  Rigidbody& ball = Ball("ball", {0, 5, 0});
  Step(30);  // half a second: 0.5 g t² ≈ 1.23 down (the step's integration falls a little further)
  const float y = ball.transform().position().y;
  EXPECT_NEAR(y, 5.0f - 0.5f * 9.81f * 0.25f, 0.1f);
  EXPECT_LT(ball.velocity().y, -4.5f);
  Step(120);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f) << "rests on the ground";
  EXPECT_NEAR(ball.velocity().y, 0.0f, 0.1f);
}

TEST_F(Bodies, ABallRollsDownATurnedBoxAndOffAnEdgeAndABoxRestsOnABall) {
  // Slope: turned 30 degrees about z, the top falls away towards -x.
  engine::BoxCollider& slope = Box("slope", {0, 0, 0}, {10, 1, 10});
  slope.transform().SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)));
  Rigidbody& rolling = Ball("rolling", {0, 2, 0});
  // Edge: dropped just past the top's right edge, it tips over it instead of resting on it.
  Box("ledge", {0, -0.5f, 20}, {10, 1, 10});
  Rigidbody& tipping = Ball("tipping", {5.2f, 2, 20});
  // The other way round: a box dropped square onto a fixed ball balances on its top.
  Object("post", {0, 0, -20}).AddComponent<engine::SphereCollider>().SetRadius(0.5f);
  GameObject& crate = Object("crate", {0, 2, -20});
  crate.AddComponent<engine::BoxCollider>().SetSize({2, 1, 2});
  crate.AddComponent<Rigidbody>();
  Step(60);
  EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.01f) << "on the ball";
  const glm::vec3 normal = slope.transform().rotation() * glm::vec3(0, 1, 0);
  const glm::vec3 p = rolling.transform().position();
  EXPECT_NEAR(glm::dot(normal, p) - 0.5f, 0.5f, 0.03f) << "on the slope's face";
  EXPECT_LT(p.x, -0.5f) << "rolled down";
  EXPECT_GT(tipping.transform().position().x, 5.3f);
  Step(60);
  EXPECT_LT(tipping.transform().position().y, -1.0f) << "fell past the edge";
}

TEST_F(Bodies, ALoneCentredColliderRollsAsTheSameColliderOffCentreDoes) {
  // One collider at the body's centre collides as its own shape, any other as part of a
  // compound; both must weigh and turn alike, or a ball would roll down faster for a nudge.
  engine::BoxCollider& slope = Box("slope", {0, 0, 0}, {10, 1, 40});
  slope.transform().SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)));
  Rigidbody& centred = Ball("centred", {0, 2, -5});
  Rigidbody& offCentre = Ball("offCentre", {0, 2, 5});
  offCentre.GetComponent<engine::SphereCollider>()->SetCenter({0, 0.001f, 0});
  Step(60);
  const float rolled = centred.transform().position().x;
  ASSERT_LT(rolled, -0.5f);
  EXPECT_NEAR(offCentre.transform().position().x, rolled, 0.02f * std::abs(rolled));
  EXPECT_NEAR(glm::length(offCentre.angularVelocity()), glm::length(centred.angularVelocity()),
              0.02f * glm::length(centred.angularVelocity()));
}

// Two seconds of rest put the ball to sleep: each change must wake it.
TEST_F(Bodies, GroundThatChangesOrGoesUnderARestingBodyCarriesItAtItsNewHeightOrLetsItFall) {
  engine::BoxCollider& ground = Box("ground", {0, 0, 0}, {10, 1, 10});
  Rigidbody& ball = Ball("ball", {0, 2, 0});
  Step(120);
  ASSERT_NEAR(ball.transform().position().y, 1.0f, 0.05f);
  // Thicker: the ball is pushed up onto the new top; thinner: it falls onto it.
  ground.SetSize({10, 2, 10});
  Step(120);
  EXPECT_NEAR(ball.transform().position().y, 1.5f, 0.05f);
  ground.SetSize({10, 0.5f, 10});
  Step(120);
  EXPECT_NEAR(ball.transform().position().y, 0.75f, 0.05f);
  ground.transform().SetPosition({0, -1, 0});
  Step(120);
  EXPECT_NEAR(ball.transform().position().y, -0.25f, 0.05f);
  ground.SetEnabled(false);
  Step(30);
  EXPECT_LT(ball.transform().position().y, -1.0f);
}

TEST_F(Bodies, GravityCanBeSwitchedOffPerBodyAndChangedForTheWorld) {
  Rigidbody& floating = Ball("floating", {0, 5, 0});
  floating.SetUseGravity(false);
  Rigidbody& falling = Ball("falling", {5, 5, 0});
  engine::Physics::SetGravity({0, -20, 0});
  Step(30);
  EXPECT_FLOAT_EQ(floating.transform().position().y, 5.0f);
  EXPECT_NEAR(falling.transform().position().y, 5.0f - 0.5f * 20.0f * 0.25f, 0.2f);
}

TEST_F(Bodies, AnImpulseThrowsABodyInProportionToItsMass) {
  Rigidbody& light = Ball("light", {0, 0, 0}, 1.0f);
  Rigidbody& heavy = Ball("heavy", {5, 0, 0}, 2.0f);
  for (Rigidbody* body : {&light, &heavy}) body->AddForce({1.5f, 7.0f, 0}, ForceMode::Impulse);
  EXPECT_NEAR(light.velocity().y, 7.0f, 1e-4f) << "an impulse acts at once";
  EXPECT_NEAR(heavy.velocity().y, 3.5f, 1e-4f);
  Step(10);
  EXPECT_GT(light.transform().position().y, 0.8f);
  EXPECT_GT(light.transform().position().x, 0.2f);
  EXPECT_GT(light.transform().position().y, heavy.transform().position().y);

  heavy.AddForce({0, 10, 0}, ForceMode::VelocityChange);
  EXPECT_NEAR(heavy.velocity().y, 3.5f - 10 * 9.81f / 60.0f + 10.0f, 0.05f);
}

TEST_F(Bodies, KinematicMovesAreCarriedOutEveryStepAndNeverLost) {
  GameObject& unit = Object("unit", {0, 0, 0});
  unit.AddComponent<engine::SphereCollider>();
  auto& body = unit.AddComponent<Rigidbody>();
  body.SetIsKinematic(true);
  for (int frame = 1; frame <= 10; ++frame) {
    body.MovePosition(body.position() + glm::vec3(0, 0, 1));
    Step();
    EXPECT_FLOAT_EQ(unit.transform().position().z, static_cast<float>(frame));
  }
  // A paused frame does not step; the move waits for the next one.
  body.MovePosition({0, 0, 20});
  engine::Time::SetTimeScale(0.0f);
  Step();
  EXPECT_FLOAT_EQ(unit.transform().position().z, 10.0f);
  engine::Time::SetTimeScale(1.0f);
  Step();
  EXPECT_FLOAT_EQ(unit.transform().position().z, 20.0f);
  Step();
  EXPECT_FLOAT_EQ(unit.transform().position().z, 20.0f) << "a kinematic body only moves when told";

  // Let go right after a move, it starts at rest rather than with the move's speed.
  body.MovePosition({0, 0, 21});
  Step();
  body.SetIsKinematic(false);
  body.SetUseGravity(false);
  Step();
  EXPECT_NEAR(unit.transform().position().z, 21.0f, 1e-4f);
}

TEST_F(Bodies, AKinematicBodyFindsStaticTriggersAndPushesDynamicBodies) {
  Listen(Box("pickup", {0, 0, 3}, {1, 1, 1}, true).gameObject());
  GameObject& unit = Object("unit", {0, 0, 0});
  unit.AddComponent<engine::SphereCollider>();
  auto& body = unit.AddComponent<Rigidbody>();
  body.SetIsKinematic(true);
  Rigidbody& crate = Ball("crate", {0, 0, 6});
  crate.SetUseGravity(false);
  for (int frame = 0; frame < 30; ++frame) {
    body.MovePosition(body.position() + glm::vec3(0, 0, 0.25f));
    Step();
  }
  EXPECT_THAT(contacts, testing::ElementsAre("pickup>unit"));
  EXPECT_GT(crate.transform().position().z, 6.5f) << "pushed ahead by the kinematic unit";
}

TEST_F(Bodies, WritingTheTransformTeleportsADynamicBody) {
  Rigidbody& ball = Ball("ball", {0, 5, 0});
  ball.SetUseGravity(false);
  ball.SetVelocity({1, 0, 0});
  Step();
  ball.transform().SetPosition({0, 100, 0});
  Step();
  EXPECT_NEAR(ball.transform().position().y, 100.0f, 1e-4f);
  EXPECT_NEAR(ball.transform().position().x, 1.0f / 60.0f, 1e-4f) << "one step on from where it was put";
  EXPECT_NEAR(ball.velocity().x, 1.0f, 1e-4f) << "a teleport keeps the velocity";
}

TEST_F(Bodies, AnObjectLeavesThePhysicsWorldWhenDestroyedOrDisabled) {
  Rigidbody& ball = Ball("ball", {0, 0, 5});
  Box("wall", {0, 0, 10});
  ASSERT_EQ(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1})->collider->name(), "ball");
  ball.SetEnabled(false);
  EXPECT_EQ(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1})->collider->name(), "ball")
      << "without its body the collider is static geometry";
  ball.SetEnabled(true);
  ball.SetUseGravity(false);
  engine::Destroy(ball.gameObject());
  Step(2);
  EXPECT_EQ(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1})->collider->name(), "wall");
}

TEST_F(Bodies, ACollidersBodySwitchedOffLeavesItAsGroundAndAWholeObjectSwitchedBackOnFallsAgain) {
  Rigidbody& platform = Ball("platform", {0, 0, 0});
  platform.SetUseGravity(false);
  Step();
  platform.SetEnabled(false);  // its sphere stays, as static ground
  Rigidbody& ball = Ball("ball", {0, 3, 0});
  Step(120);
  EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.05f) << "rests on the platform's sphere";

  // Off and on again as a whole, in one frame: body and collider come back together and fall.
  ball.gameObject().SetActive(false);
  ball.gameObject().SetActive(true);
  ball.transform().SetPosition({3, 3, 0});
  Step(30);
  EXPECT_LT(ball.transform().position().y, 2.0f);
  platform.gameObject().SetActive(false);
  Step(2);
  EXPECT_FALSE(engine::Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f)) << "the platform left with its object";
}

TEST_F(Bodies, BadSettingsAreRefusedWithAWarning) {
  Rigidbody& ball = Ball("ball", {0, 0, 0}, 2.0f);
  engine::LogCapture log;
  ball.SetMass(-1.0f);
  EXPECT_FLOAT_EQ(ball.mass(), 2.0f);
  EXPECT_TRUE(log.Contains("mass must be above 0", engine::LogLevel::Warning));
  GameObject& second = ball.gameObject();
  second.AddComponent<Rigidbody>();
  EXPECT_TRUE(log.Contains("one Rigidbody", engine::LogLevel::Warning));
  Step(2);
}

}  // namespace
