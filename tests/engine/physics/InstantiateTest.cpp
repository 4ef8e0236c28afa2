/*
 * Builds a small template hierarchy with bodies, a collider and a joint, instantiates it, and
 * compares the copy's settings with those given to the template. The joint links two objects
 * inside the hierarchy, so its reference has to be redirected to the copied body. Two raycasts
 * then show that the copy is present in the physics world and that the template is not.
 */
#include <gmock/gmock.h>

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Instantiate.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::GameObject;
using testing_support::PhysicsFixture;

class PhysicsTemplates : public PhysicsFixture {};

// A thrown-rope style template: two bones, the second joined to the first.
TEST_F(PhysicsTemplates, CopiesKeepTheirSettingsAndJoinTheirOwnBodies) {
  GameObject& rope = GameObject::CreateTemplate("rope");
  GameObject& bone0 = GameObject::CreateTemplate("bone0");
  GameObject& bone1 = GameObject::CreateTemplate("bone1");
  // Parenting order fixes the child indices: bone0 becomes child 0 and bone1 child 1, which is how
  // the copies are looked up later.
  bone0.transform().SetParent(&rope.transform());
  bone1.transform().SetParent(&rope.transform());
  bone1.transform().SetLocalPosition({0, -0.5f, 0});
  // A layer of its own lets the masked ray below pick out this bone, and proves that the layer is
  // copied as well.
  bone0.SetLayer(13);
  auto& body0 = bone0.AddComponent<engine::Rigidbody>();
  body0.SetIsKinematic(true);
  auto& capsule = bone0.AddComponent<engine::CapsuleCollider>();
  capsule.SetRadius(0.2f);
  capsule.SetHeight(0.8f);
  capsule.SetDirection(2);
  capsule.SetIsTrigger(true);
  auto& body1 = bone1.AddComponent<engine::Rigidbody>();
  body1.SetMass(3.0f);
  auto& joint = bone1.AddComponent<engine::ConfigurableJoint>();
  // This points at the template's own body. A plain copy of the pointer would tie the new rope to
  // the template.
  joint.SetConnectedBody(&body0);
  joint.SetConnectedAnchor({0, -0.5f, 0});
  joint.SetMassScale(2.5f);
  joint.SetLinearMotion(1, engine::ConfigurableJointMotion::Locked);
  joint.SetLinearDrive(0, {50.0f, 5.0f});

  GameObject& copy = engine::Instantiate(rope, {0, 5, 0}, glm::quat(1, 0, 0, 0));
  GameObject& copy0 = copy.transform().GetChild(0)->gameObject();
  GameObject& copy1 = copy.transform().GetChild(1)->gameObject();
  const auto* copiedCapsule = copy0.GetComponent<engine::CapsuleCollider>();
  ASSERT_NE(copiedCapsule, nullptr);
  EXPECT_FLOAT_EQ(copiedCapsule->radius(), 0.2f);
  EXPECT_FLOAT_EQ(copiedCapsule->height(), 0.8f);
  EXPECT_EQ(copiedCapsule->direction(), 2);
  EXPECT_TRUE(copiedCapsule->isTrigger());
  EXPECT_TRUE(copy0.GetComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_FLOAT_EQ(copy1.GetComponent<engine::Rigidbody>()->mass(), 3.0f);
  const auto* copiedJoint = copy1.GetComponent<engine::ConfigurableJoint>();
  EXPECT_EQ(copiedJoint->connectedBody(), copy0.GetComponent<engine::Rigidbody>()) << "remapped into the copy";
  EXPECT_FLOAT_EQ(copiedJoint->massScale(), 2.5f);
  EXPECT_EQ(copiedJoint->linearMotion(1), engine::ConfigurableJointMotion::Locked);
  EXPECT_FLOAT_EQ(copiedJoint->linearDrive(0).positionSpring, 50.0f);

  // The copy takes part in physics; the template never does.
  const auto hit = engine::Physics::Raycast({0, 5, -3}, {0, 0, 1}, 10.0f, 1 << 13);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, copiedCapsule);
  // The capsule lies along z with height 0.8, so its near tip is at z = -0.4, which is 2.6 from
  // the ray's start at -3.
  EXPECT_NEAR(hit->distance, 2.6f, 1e-4f);
  // Unmasked, this ray runs through the origin, where the template's capsule would lie if it had a
  // body in the world.
  EXPECT_FALSE(engine::Physics::Raycast({0, 0, -3}, {0, 0, 1}, 10.0f));
}

}  // namespace
