// Physics records are kept when their components leave and handed to the next ones that come.
// Whatever a record held before (another shape, more colliders, a kinematic body, a joint of
// another kind, a partner that is gone), its next owner must behave exactly as one on records
// made new does.

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/physics/ConfigurableJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::ConfigurableJoint;
using engine::ConfigurableJointMotion;
using engine::GameObject;
using engine::Rigidbody;
using testing_support::PhysicsFixture;

void ExpectSamePose(const engine::Transform& reused, const engine::Transform& fresh, const glm::vec3& offset) {
  const glm::vec3 d = reused.position() + offset - fresh.position();
  EXPECT_LT(glm::length(d), 1e-3f) << reused.name() << " is " << d.x << " " << d.y << " " << d.z << " off";
  EXPECT_GT(std::abs(glm::dot(reused.rotation(), fresh.rotation())), 1.0f - 1e-5f) << reused.name() << " turned";
}

enum class Shape { Sphere, Box, Capsule };

// Each case in a world of its own, so that the twin's records are new ones.
class RecordReuse : public PhysicsFixture, public ::testing::WithParamInterface<Shape> {
 protected:
  /// A tilted dynamic body with one collider of this shape, dropped onto the ground.
  Rigidbody& Dropped(const std::string& name, const glm::vec3& position, Shape shape) {
    GameObject& go = Object(name, position);
    go.transform().SetRotation(glm::angleAxis(glm::radians(25.0f), glm::normalize(glm::vec3(1, 0, 2))));
    switch (shape) {
      case Shape::Sphere: go.AddComponent<engine::SphereCollider>().SetRadius(0.4f); break;
      case Shape::Box: go.AddComponent<engine::BoxCollider>().SetSize({1.2f, 0.5f, 0.8f}); break;
      case Shape::Capsule: {
        auto& capsule = go.AddComponent<engine::CapsuleCollider>();
        capsule.SetRadius(0.3f);
        capsule.SetHeight(1.5f);
        capsule.SetDirection(0);
        break;
      }
    }
    auto& body = go.AddComponent<Rigidbody>();
    body.SetMass(2.0f);
    return body;
  }

  /// A body unlike any dropped one: kinematic, heavy, weightless, moving, on another layer, with
  /// a big sphere and a box on its object and a trigger on a child, joined to an anchor. Switched
  /// off and on a few times, so its records have been through the pools already.
  GameObject& Donor(const glm::vec3& position) {
    GameObject& go = Object("donor", position, 3);
    // The body before its colliders: it leaves first, still holding them.
    auto& body = go.AddComponent<Rigidbody>();
    go.AddComponent<engine::SphereCollider>().SetRadius(1.5f);
    go.AddComponent<engine::BoxCollider>().SetSize({3, 3, 3});
    GameObject& sensor = Object("sensor", position, 3);
    sensor.transform().SetParent(&go.transform());
    auto& trigger = sensor.AddComponent<engine::SphereCollider>();
    trigger.SetRadius(2.0f);
    trigger.SetIsTrigger(true);
    body.SetIsKinematic(true);
    body.SetMass(50.0f);
    body.SetUseGravity(false);
    body.SetDrag(5.0f);
    GameObject& anchor = Object("anchor", position + glm::vec3(0, 3, 0));
    auto& anchorBody = anchor.AddComponent<Rigidbody>();
    anchorBody.SetUseGravity(false);
    anchor.transform().SetParent(&go.transform());
    auto& joint = anchor.AddComponent<ConfigurableJoint>();
    joint.SetConnectedBody(&body);
    joint.SetAngularMotion(0, ConfigurableJointMotion::Locked);
    joint.SetLinearDrive(1, {300.0f, 10.0f});
    joint.SetMassScale(3.0f);
    for (int i = 0; i < 4; ++i) {
      Step();
      body.MovePosition(go.transform().position() + glm::vec3(0.3f, 0, 0));
      go.SetActive(false);
      Step();
      go.SetActive(true);
    }
    Step();
    return go;
  }
};

TEST_P(RecordReuse, ABodyOnAnotherBodysRecordsFallsAndLandsAsANewOneDoes) {
  Box("ground", {0, -0.5f, 0}, {100, 1, 20});
  const glm::vec3 apart{20, 0, 0};
  GameObject& donor = Donor({-20, 8, 0});
  // Same frame: the twin first, on new records, then the donor's records go to the new body.
  Rigidbody& fresh = Dropped("fresh", apart + glm::vec3(0, 2, 0), GetParam());
  donor.SetActive(false);
  Rigidbody& reused = Dropped("reused", {0, 2, 0}, GetParam());
  // Off and on again within the frame, as a pooled object taken out at once would be.
  for (int i = 0; i < 3; ++i) {
    reused.gameObject().SetActive(false);
    reused.gameObject().SetActive(true);
  }
  for (int frame = 1; frame <= 90; ++frame) {
    Step();
    if (frame % 30 == 0) {
      SCOPED_TRACE(frame);
      ExpectSamePose(reused.transform(), fresh.transform(), apart);
    }
  }
  EXPECT_LT(reused.transform().position().y, 1.0f) << "came down onto the ground";
  EXPECT_EQ(reused.IsSleeping(), fresh.IsSleeping());
}

INSTANTIATE_TEST_SUITE_P(Shapes, RecordReuse, ::testing::Values(Shape::Sphere, Shape::Box, Shape::Capsule));

class JointRecordReuse : public PhysicsFixture, public ::testing::WithParamInterface<bool> {
 protected:
  /// A kinematic head and a link laid out level beside it, joined at the head; the link falls
  /// until its joint's swing limit about z holds it.
  Rigidbody& Link(const std::string& name, const glm::vec3& headAt, float arm, bool sixDof, float swing) {
    GameObject& head = Object(name + " head", headAt);
    head.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
    auto& headBody = head.AddComponent<Rigidbody>();
    headBody.SetIsKinematic(true);
    GameObject& link = Object(name, headAt + glm::vec3(arm, 0, 0));
    link.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
    auto& body = link.AddComponent<Rigidbody>();
    body.SetAngularDrag(5.0f);
    auto& joint = link.AddComponent<ConfigurableJoint>();
    for (int axis = 0; axis < 3; ++axis) joint.SetLinearMotion(axis, ConfigurableJointMotion::Locked);
    joint.SetConnectedBody(&headBody);
    joint.SetAnchor({-arm, 0, 0});
    // Locking the twist puts the joint on the 6-DoF constraint; free, it is a chain link.
    joint.SetAngularMotion(0, sixDof ? ConfigurableJointMotion::Locked : ConfigurableJointMotion::Free);
    joint.SetAngularMotion(2, ConfigurableJointMotion::Limited);
    joint.SetAngularZLimit(swing);
    return body;
  }
};

TEST_P(JointRecordReuse, AJointOnAnotherJointsRecordsStopsAtItsOwnLimit) {
  // The donor is of the other constraint kind, with another arm, another limit and a mass
  // scale; a 6-DoF donor drives its swing too.
  const bool sixDof = GetParam();
  Rigidbody& donor = Link("donor", {-10, 5, 0}, 0.8f, !sixDof, 10.0f);
  auto& donorJoint = *donor.GetComponent<ConfigurableJoint>();
  if (!sixDof) donorJoint.SetAngularYZDrive({200.0f, 5.0f});
  donorJoint.SetMassScale(4.0f);
  Step(60);
  GameObject& donorHead = donorJoint.connectedBody()->gameObject();
  donor.gameObject().SetActive(false);
  donorHead.SetActive(false);
  const glm::vec3 headAt{0, 5, 0};
  Rigidbody& link = Link("link", headAt, 0.5f, sixDof, 30.0f);
  Step(240);
  const glm::vec3 arm = link.transform().position() - headAt;
  EXPECT_NEAR(glm::degrees(std::atan2(-arm.y, arm.x)), 30.0f, 2.0f);
  EXPECT_NEAR(glm::length(arm), 0.5f, 0.01f);
  EXPECT_NEAR(arm.z, 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(ConstraintKinds, JointRecordReuse, ::testing::Bool());

class JointPartnerGone : public PhysicsFixture {};

TEST_F(JointPartnerGone, TheJointHoldsNothingWhenThePartnersRecordsComeBackForAnother) {
  GameObject& head = Object("head", {0, 10, 0});
  head.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
  auto& headBody = head.AddComponent<Rigidbody>();
  headBody.SetIsKinematic(true);
  GameObject& tail = Object("tail", {0, 9.5f, 0});
  tail.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
  auto& tailBody = tail.AddComponent<Rigidbody>();
  auto& joint = tail.AddComponent<ConfigurableJoint>();
  for (int axis = 0; axis < 3; ++axis) joint.SetLinearMotion(axis, ConfigurableJointMotion::Locked);
  joint.SetConnectedBody(&headBody);
  joint.SetConnectedAnchor({0, -0.5f, 0});
  Step(10);
  engine::LogCapture log;
  engine::Destroy(head);
  Step();
  // The head's records go to a newcomer to the side: the joint must not hold on to them.
  GameObject& newcomer = Object("newcomer", {5, 10, 0});
  newcomer.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
  newcomer.AddComponent<Rigidbody>().SetIsKinematic(true);
  Step();
  const glm::vec3 start = tail.transform().position();
  const float startSpeed = tailBody.velocity().y;
  Step(30);
  const float t = 0.5f;
  const glm::vec3 end = tail.transform().position();
  EXPECT_NEAR(end.y, start.y + startSpeed * t - 0.5f * 9.81f * t * t, 0.1f) << "falls freely";
  EXPECT_NEAR(end.x, start.x, 1e-3f);
  EXPECT_NEAR(newcomer.transform().position().x, 5.0f, 1e-5f);
  EXPECT_TRUE(log.Contains("was destroyed", engine::LogLevel::Warning)) << log.Text();
}

}  // namespace
