#include <gmock/gmock.h>

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::ConfigurableJoint;
using engine::ConfigurableJointMotion;
using engine::GameObject;
using engine::Rigidbody;
using testing_support::PhysicsFixture;

class Joints : public PhysicsFixture {
 protected:
  Rigidbody& Body(const std::string& name, const glm::vec3& position, bool kinematic = false) {
    GameObject& go = Object(name, position);
    go.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
    auto& body = go.AddComponent<Rigidbody>();
    body.SetIsKinematic(kinematic);
    return body;
  }

  /// Joins body to connected (or the world) at connected's position: a ball joint.
  ConfigurableJoint& Join(Rigidbody& body, Rigidbody* connected, const glm::vec3& worldAnchor) {
    auto& joint = body.gameObject().AddComponent<ConfigurableJoint>();
    for (int axis = 0; axis < 3; ++axis) joint.SetLinearMotion(axis, ConfigurableJointMotion::Locked);
    joint.SetConnectedBody(connected);
    joint.SetConnectedAnchor(connected ? worldAnchor - connected->transform().position() : worldAnchor);
    joint.SetAnchor(worldAnchor - body.transform().position());
    return joint;
  }
};

TEST_F(Joints, ARayFindsABodyWhereItsJointPulledIt) {
  // The head jumps each step; its jointed tail is dragged far from where its own speed would
  // have taken it, and a ray cast between steps must still find it where it is.
  Rigidbody& head = Body("head", {0, 0, 0}, true);
  Rigidbody& tail = Body("tail", {0, 0, 0.5f});
  tail.SetUseGravity(false);
  Join(tail, &head, {0, 0, 0});
  Step();
  for (int step = 1; step <= 5; ++step) {
    head.MovePosition({2.0f * static_cast<float>(step), 0, 0});
    Step();
    const glm::vec3 at = tail.transform().position();
    const auto hit = engine::Physics::Raycast(at + glm::vec3(0, 1, 0), {0, -1, 0}, 2.0f);
    ASSERT_TRUE(hit) << "step " << step << ", tail at " << at.x << " " << at.z;
    EXPECT_EQ(hit->collider->name(), "tail");
  }
}

TEST_F(Joints, AChainHangsUnderGravityFromAKinematicHead) {
  // Laid out sideways; it must swing down and hang, each link keeping its length.
  constexpr int kLinks = 5;
  constexpr float kSpacing = 0.5f;
  Rigidbody& head = Body("head", {0, 10, 0}, true);
  std::vector<Rigidbody*> links;
  Rigidbody* previous = &head;
  for (int i = 1; i <= kLinks; ++i) {
    Rigidbody& link = Body("link" + std::to_string(i), {kSpacing * static_cast<float>(i), 10, 0});
    link.SetDrag(2.0f);
    link.SetAngularDrag(2.0f);
    Join(link, previous, previous->transform().position());
    links.push_back(&link);
    previous = &link;
  }
  Step(600);
  glm::vec3 above = head.transform().position();
  for (Rigidbody* link : links) {
    const glm::vec3 p = link->transform().position();
    EXPECT_NEAR(glm::distance(p, above), kSpacing, 0.02f) << link->name();
    EXPECT_LT(p.y, above.y) << link->name() << " hangs below the one above";
    above = p;
  }
  const glm::vec3 tail = links.back()->transform().position();
  EXPECT_NEAR(tail.y, 10.0f - kSpacing * kLinks, 0.05f) << "straight down once settled";
  EXPECT_NEAR(tail.x, 0.0f, 0.05f);
}

TEST_F(Joints, TheChainFollowsItsMovingHead) {
  Rigidbody& head = Body("head", {0, 10, 0}, true);
  Rigidbody& link = Body("link", {0, 9.5f, 0});
  Join(link, &head, head.transform().position());
  Step();
  for (int frame = 0; frame < 60; ++frame) {
    head.MovePosition(head.position() + glm::vec3(0, 0, 0.1f));
    Step();
  }
  // One solver pass per frame lets a link dragged at 6 units/s stretch by a few hundredths.
  EXPECT_NEAR(glm::distance(link.transform().position(), head.transform().position()), 0.5f, 0.05f);
  EXPECT_GT(link.transform().position().z, 5.0f);
}

TEST_F(Joints, ALimitedAxisStopsAtItsLimit) {
  Rigidbody& weight = Body("weight", {0, 5, 0});
  auto& joint = Join(weight, nullptr, {0, 5, 0});
  joint.SetLinearMotion(1, ConfigurableJointMotion::Limited);
  joint.SetLinearLimit(0.5f);
  Step(120);
  EXPECT_NEAR(weight.transform().position().y, 4.5f, 0.02f);
  EXPECT_NEAR(weight.transform().position().x, 0.0f, 1e-3f) << "x stays locked";
}

TEST_F(Joints, AnAngularLimitStopsTheFallAtItsAngle) {
  // A link laid out level from a fixed head falls until its joint's limit holds it. Locking
  // an axis the fall does not use puts the joint on the general 6-DoF constraint; without the
  // lock it is a chain link: both must stop at the same angle.
  using Motion = ConfigurableJointMotion;
  struct Case {
    const char* name;
    glm::vec3 along;  // from head to link
    Motion x, y, z;
    float expectedDegrees;
  };
  const Case cases[] = {
      {"twist, chain link", {0, 0, 0.5f}, Motion::Limited, Motion::Free, Motion::Free, 45},
      {"twist, 6-DoF", {0, 0, 0.5f}, Motion::Limited, Motion::Free, Motion::Locked, 45},
      {"swing, chain link", {0.5f, 0, 0}, Motion::Free, Motion::Free, Motion::Limited, 30},
      {"swing, 6-DoF", {0.5f, 0, 0}, Motion::Free, Motion::Locked, Motion::Limited, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const glm::vec3 headAt{0, 5, 0};
    Rigidbody& head = Body("head", headAt, true);
    Rigidbody& link = Body("link", headAt + c.along);
    link.SetAngularDrag(5.0f);
    auto& joint = Join(link, &head, headAt);
    joint.SetAngularMotion(0, c.x);
    joint.SetAngularMotion(1, c.y);
    joint.SetAngularMotion(2, c.z);
    joint.SetAngularXLimits(-20, 45);
    joint.SetAngularZLimit(30);
    Step(240);
    const glm::vec3 arm = link.transform().position() - headAt;
    const float below = glm::degrees(std::atan2(-arm.y, glm::length(glm::vec2(arm.x, arm.z))));
    EXPECT_NEAR(below, c.expectedDegrees, 2.0f);
    EXPECT_NEAR(glm::length(arm), 0.5f, 0.01f);
    engine::Destroy(head.gameObject());
    engine::Destroy(link.gameObject());
    Step();
  }
}

TEST_F(Joints, ASpringDriveHoldsTheBodyWhereSpringAndGravityBalance) {
  Rigidbody& weight = Body("weight", {0, 5, 0});
  weight.SetMass(2.0f);
  auto& joint = Join(weight, nullptr, {0, 5, 0});
  joint.SetLinearMotion(1, ConfigurableJointMotion::Free);
  joint.SetLinearDrive(1, {400.0f, 40.0f});
  Step(300);
  // m g / k below the rest position.
  EXPECT_NEAR(weight.transform().position().y, 5.0f - 2.0f * 9.81f / 400.0f, 0.01f);
}

TEST_F(Joints, MassScaleWeighsTheBodyInTheSimulation) {
  Rigidbody& plain = Body("plain", {0, 0, 0});
  Rigidbody& scaled = Body("scaled", {5, 0, 0});
  for (Rigidbody* body : {&plain, &scaled}) {
    body->SetUseGravity(false);
    Join(*body, nullptr, body->transform().position());  // then freed: only the scale matters
    auto* joint = body->GetComponent<ConfigurableJoint>();
    for (int axis = 0; axis < 3; ++axis) joint->SetLinearMotion(axis, ConfigurableJointMotion::Free);
  }
  scaled.GetComponent<ConfigurableJoint>()->SetMassScale(4.0f);
  Step();
  plain.AddForce({0, 0, 8}, engine::ForceMode::Impulse);
  scaled.AddForce({0, 0, 8}, engine::ForceMode::Impulse);
  EXPECT_NEAR(plain.velocity().z, 8.0f, 1e-4f);
  EXPECT_NEAR(scaled.velocity().z, 2.0f, 1e-4f);
  scaled.GetComponent<ConfigurableJoint>()->SetEnabled(false);
  scaled.SetVelocity({0, 0, 0});
  scaled.AddForce({0, 0, 8}, engine::ForceMode::Impulse);
  EXPECT_NEAR(scaled.velocity().z, 8.0f, 1e-4f) << "the scale leaves with its joint";
}

TEST_F(Joints, DestroyingEitherEndLeavesNoConstraintBehind) {
  Rigidbody& head = Body("head", {0, 10, 0}, true);
  Rigidbody& middle = Body("middle", {0, 9.5f, 0});
  Rigidbody& tail = Body("tail", {0, 9.0f, 0});
  Join(middle, &head, head.transform().position());
  Join(tail, &middle, middle.transform().position());
  Step(10);
  engine::LogCapture log;
  engine::Destroy(middle.gameObject());
  Step();
  const glm::vec3 start = tail.transform().position();
  const float startSpeed = tail.velocity().y;
  Step(30);
  // Its connected body is gone: it falls freely, held neither by the chain nor by the world.
  const float t = 0.5f;
  const glm::vec3 end = tail.transform().position();
  EXPECT_NEAR(end.y, start.y + startSpeed * t - 0.5f * 9.81f * t * t, 0.1f);
  EXPECT_NEAR(end.x, start.x, 1e-3f);
  EXPECT_NEAR(end.z, start.z, 1e-3f);
  EXPECT_TRUE(log.Contains("was destroyed", engine::LogLevel::Warning)) << log.Text();
  EXPECT_NEAR(head.transform().position().y, 10.0f, 1e-5f);
  engine::Destroy(head.gameObject());
  engine::Destroy(tail.gameObject());
  Step(2);
}

TEST_F(Joints, AJointWithoutABodyWaitsAndSaysWhy) {
  engine::LogCapture log;
  GameObject& loose = Object("loose", {0, 5, 0});
  auto& joint = loose.AddComponent<ConfigurableJoint>();
  for (int axis = 0; axis < 3; ++axis) joint.SetLinearMotion(axis, ConfigurableJointMotion::Locked);
  joint.SetConnectedAnchor({0, 5, 0});
  Step(3);
  EXPECT_EQ(log.Count("needs an enabled Rigidbody"), 1) << log.Text();
  auto& body = loose.AddComponent<Rigidbody>();
  Step(30);
  EXPECT_NEAR(body.transform().position().y, 5.0f, 0.01f) << "held once the body came";
}

}  // namespace
