/*
 * Pins down when a trigger reports that something entered it. Each test sets up colliders through
 * the fixture, registers listeners with Listen, runs frames with Step and compares the contacts
 * list, whose entries read listener>other. The list grows for the whole test unless it is cleared,
 * so a later expectation repeats the earlier entries and an unwanted second report shows up as an
 * extra one. The tests go from plain overlap and separation to exact shapes, layers, colliders
 * sharing a body, handlers that destroy or switch off objects, and moving bodies. Moves and
 * changed settings are followed by a Step before the list is read.
 */
#include <gmock/gmock.h>

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::GameObject;
using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::PhysicsFixture;

class TriggerContacts : public PhysicsFixture {};

TEST_F(TriggerContacts, EnterIsReportedOncePerPairUntilTheyHaveSeparated) {
  // The gate spans z 4.5 to 5.5, so a rope of radius 0.5 touches it while its centre is between
  // 4.0 and 6.0.
  auto& gate = Box("gate", {0, 0, 5}, {2, 2, 1}, true);
  auto& rope = Sphere("rope", {0, 0, 0}, 0.5f);
  Listen(gate.gameObject());
  Listen(rope.gameObject());

  // Into the gate in steps of 0.25, about inside it, out, and in again.
  auto moveTo = [&](float z) {
    rope.transform().SetPosition({0, 0, z});
    Step();
  };
  // 0.25 is exact in binary, so the loop does reach 5.0 and leaves the rope at the gate's centre.
  for (float z = 3.0f; z <= 5.0f; z += 0.25f) moveTo(z);
  EXPECT_THAT(contacts, ElementsAre("gate>rope", "rope>gate"));
  // All three positions lie within 4.0 to 6.0: the rope moves back and forth but never separates.
  for (float z : {5.4f, 4.6f, 5.0f}) moveTo(z);
  EXPECT_EQ(contacts.size(), 2u) << "a re-entry needs a separation first";
  // The smallest clear separation: at 6.01 the rope is 0.01 past the gate, and at 5.99 it is back
  // in by as much, which must count as a new entry for both sides.
  moveTo(6.01f);
  moveTo(5.99f);
  EXPECT_THAT(contacts, ElementsAre("gate>rope", "rope>gate", "gate>rope", "rope>gate"));
}

TEST_F(TriggerContacts, TwoRopeCollidersOfOneUnitEachReportOnce) {
  auto& pickup = Box("pickup", {0, 0, 0}, {1, 1, 1}, true);
  Listen(pickup.gameObject());
  // Each centre is 0.1 from a face of the box, well within the radius. The two ropes are 1.2 apart
  // with radii adding up to 1.0, so they do not touch each other.
  Sphere("ropeA", {0, 0, -0.6f}, 0.5f);
  Sphere("ropeB", {0, 0, 0.6f}, 0.5f);
  // More than one step, so that a contact reported again while it lasts would show as a duplicate.
  Step(3);
  EXPECT_THAT(contacts, testing::UnorderedElementsAre("pickup>ropeA", "pickup>ropeB"));
}

TEST_F(TriggerContacts, ATriggerThatGrowsOrShrinksMeetsAndLeavesAsItsNewSize) {
  auto& reach = Sphere("reach", {0, 0, 0}, 0.5f, true);
  Listen(reach.gameObject());
  // The coin's near side is at z = 1.5: a reach of 0.5 or 1.4 falls short of it, 1.6 gets there.
  // Nothing moves in this test, so the contacts come from the radius alone.
  Sphere("coin", {0, 0, 2}, 0.5f);
  Step(2);
  ASSERT_THAT(contacts, IsEmpty());
  reach.SetRadius(1.6f);
  Step();
  EXPECT_THAT(contacts, ElementsAre("reach>coin"));
  // Shrunk out of reach, then grown back: a new contact.
  reach.SetRadius(1.4f);
  Step();
  reach.SetRadius(1.6f);
  Step();
  EXPECT_THAT(contacts, ElementsAre("reach>coin", "reach>coin"));
}

// One sphere position and the expected verdict. The name becomes part of the test's name, so it
// must be unique and made of letters, digits or underscores.
struct OverlapCase {
  const char* name;
  glm::vec3 spherePosition;
  bool overlaps;
};

class ExactOverlap : public TriggerContacts, public testing::WithParamInterface<OverlapCase> {};

// A unit box trigger at the origin against a sphere of radius 0.5: bounding boxes overlap in
// every case; only the shapes decide.
TEST_P(ExactOverlap, UsesTheShapesNotTheirBounds) {
  auto& trigger = Box("box", {0, 0, 0}, {1, 1, 1}, true);
  Listen(trigger.gameObject());
  Sphere("ball", GetParam().spherePosition, 0.5f);
  Step();
  if (GetParam().overlaps) {
    EXPECT_THAT(contacts, ElementsAre("box>ball"));
  } else {
    EXPECT_THAT(contacts, IsEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExactOverlap,
    testing::Values(OverlapCase{"FaceOverlap", {0.99f, 0, 0}, true}, OverlapCase{"FaceGap", {1.01f, 0, 0}, false},
                    // Corner diagonal: centre 0.85 from the corner on every axis, 1.47 away in space.
                    OverlapCase{"CornerGap", {0.85f, 0.85f, 0.85f}, false},
                    OverlapCase{"CornerOverlap", {0.7f, 0.7f, 0.7f}, true}),
    [](const testing::TestParamInfo<OverlapCase>& param) { return std::string(param.param.name); });

TEST_F(TriggerContacts, CapsulesAndBoxesAgainstARotatedBoxAreExactToo) {
  // A unit box turned 45° about y: a diamond seen from above, reaching 0.707 along x and
  // |x| + |z| ≤ 0.707 everywhere; its bounds reach 0.707 on both axes.
  auto& turned = Box("turned", {0, 0, 0}, {1, 1, 1}, true);
  turned.transform().SetEulerAngles({0, 45, 0});
  Listen(turned.gameObject());
  GameObject& pole = Object("pole", {1.0f, 0, 0});
  auto& capsule = pole.AddComponent<engine::CapsuleCollider>();
  capsule.SetRadius(0.25f);
  capsule.SetHeight(3.0f);
  auto& crate = Box("crate", {0.65f, 0, 0.65f}, {0.5f, 0.5f, 0.5f});  // nearest corner: |x| + |z| = 0.8
  Step();
  EXPECT_THAT(contacts, IsEmpty()) << "corner at 0.707 + radius 0.25 < 1.0; the crate sits in the bounds only";
  // The pole's near side is now at 0.9 - 0.25 = 0.65, inside the diamond's tip at 0.707.
  pole.transform().SetPosition({0.9f, 0, 0});
  crate.transform().SetPosition({0.55f, 0, 0.55f});  // nearest corner: 0.6
  Step();
  EXPECT_THAT(contacts, testing::UnorderedElementsAre("turned>pole", "turned>crate"));
}

TEST_F(TriggerContacts, TwoTriggersReportToEachOther) {
  Listen(Sphere("a", {0, 0, 0}, 0.5f, true).gameObject());
  Listen(Sphere("b", {0, 0, 0.5f}, 0.5f, true).gameObject());
  Step();
  // Each trigger hears of the other through its own listener, so one pair gives two entries.
  EXPECT_THAT(contacts, ElementsAre("a>b", "b>a"));
}

TEST_F(TriggerContacts, IgnoredLayerPairsNeverReport) {
  constexpr int kRope = 8;
  constexpr int kTrack = 9;
  constexpr int kPickup = 10;
  // Set with the track first and read back below with the pickup first: the order of the two
  // layers must not matter.
  engine::Physics::IgnoreLayerCollision(kTrack, kPickup);
  Listen(Box("pickup", {0, 0, 0}, {1, 1, 1}, true, kPickup).gameObject());
  Box("track", {0, -0.5f, 0}, {4, 1, 4}, false, kTrack);
  auto& rope = Sphere("rope", {0, 0, 3}, 0.5f, false, kRope);
  Step();
  EXPECT_THAT(contacts, IsEmpty()) << "the track touches the pickup, but their layers ignore each other";
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(kPickup, kTrack));

  // The rope now overlaps the track as well, but neither of those is a trigger, so only the pickup
  // reports.
  rope.transform().SetPosition({0, 0, 0});
  Step();
  EXPECT_THAT(contacts, ElementsAre("pickup>rope"));
}

TEST_F(TriggerContacts, TheContentMatrixHoldsUntilTheWorldSetsAPairItself) {
  constexpr int kPlayer = 8;
  constexpr int kRopePoint = 12;
  // The layer matrix is set through engine::Layers rather than through the physics world.
  // Resetting it in a destructor puts it back however the test ends, so that later tests do not
  // inherit the pair.
  struct ResetLayers {
    ~ResetLayers() { engine::Layers::Reset(); }
  } reset;
  engine::Layers::SetCollide(kRopePoint, kPlayer, false);
  Listen(Sphere("unit", {0, 0, 0}, 1.0f, true, kPlayer).gameObject());
  Sphere("point", {0, 0, 0.5f}, 0.5f, false, kRopePoint);
  Step();
  EXPECT_THAT(contacts, IsEmpty()) << "the content says the pair never touches";
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(kPlayer, kRopePoint));

  // An explicit false is a setting too: it overrides the content's ban, and the pair, overlapping
  // all along, enters on the next step.
  engine::Physics::IgnoreLayerCollision(kPlayer, kRopePoint, false);
  Step();
  EXPECT_THAT(contacts, ElementsAre("unit>point"));
}

TEST_F(TriggerContacts, ALayerSetAfterCreationCounts) {
  constexpr int kEnemy = 11;
  constexpr int kPlayer = 12;
  engine::Physics::IgnoreLayerCollision(kEnemy, kEnemy);
  Listen(Sphere("enemyVolume", {0, 0, 0}, 1.0f, true, kEnemy).gameObject());
  auto& rope = Sphere("rope", {0, 0, 0.5f}, 0.5f, false, kEnemy);
  Step();
  EXPECT_THAT(contacts, IsEmpty());
  // Rope colliders are made from a template and then put on their unit's layer.
  rope.gameObject().SetLayer(kPlayer);
  // The rope has not moved; its new layer alone lets the pair meet, since only enemy against enemy
  // is ignored.
  Step();
  EXPECT_THAT(contacts, ElementsAre("enemyVolume>rope"));
}

TEST_F(TriggerContacts, DisabledCollidersTakeNoPartAndReenterWhenEnabled) {
  auto& trigger = Box("coin", {0, 0, 0}, {1, 1, 1}, true);
  Listen(trigger.gameObject());
  auto& rope = Sphere("rope", {0, 0, 0}, 0.5f);
  // The rope stays in the middle of the coin throughout, so each entry comes from switching it on,
  // not from movement.
  rope.SetEnabled(false);
  Step(2);
  EXPECT_THAT(contacts, IsEmpty());
  rope.SetEnabled(true);
  Step();
  EXPECT_THAT(contacts, ElementsAre("coin>rope"));
  rope.gameObject().SetActive(false);
  Step();
  rope.gameObject().SetActive(true);
  Step();
  EXPECT_THAT(contacts, ElementsAre("coin>rope", "coin>rope")) << "leaving the simulation is a separation";
}

TEST_F(TriggerContacts, CollidersOfOneBodyDoNotTriggerEachOther) {
  GameObject& unit = Object("unit", {0, 0, 0});
  auto& body = unit.AddComponent<engine::Rigidbody>();
  body.SetIsKinematic(true);
  unit.AddComponent<engine::SphereCollider>().SetIsTrigger(true);
  Listen(unit);
  // The point has no body of its own and belongs to the one on its parent, which is what keeps the
  // pair silent.
  GameObject& ropePoint = GameObject::Create("ropePoint", &unit.transform());
  ropePoint.AddComponent<engine::SphereCollider>();
  Step(2);
  EXPECT_THAT(contacts, IsEmpty());
  EXPECT_EQ(ropePoint.GetComponent<engine::SphereCollider>()->attachedRigidbody(), &body);
}

TEST_F(TriggerContacts, LeavingItsBodyMakesAColliderCount) {
  GameObject& unit = Object("unit", {0, 0, 0});
  unit.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
  unit.AddComponent<engine::SphereCollider>().SetIsTrigger(true);
  Listen(unit);
  // The trail stands between the body and the collider, so the collider has to notice a change of
  // parent that is not its own.
  GameObject& trail = GameObject::Create("trail", &unit.transform());
  GameObject& ropePoint = GameObject::Create("ropePoint", &trail.transform());
  ropePoint.AddComponent<engine::SphereCollider>();
  Step();
  ASSERT_THAT(contacts, IsEmpty());
  trail.transform().SetParent(nullptr);  // two levels up, in place: nothing else moves
  Step();
  EXPECT_THAT(contacts, ElementsAre("unit>ropePoint"));
  EXPECT_EQ(ropePoint.GetComponent<engine::SphereCollider>()->attachedRigidbody(), nullptr);

  // A body removed from under them frees its colliders the same way.
  trail.transform().SetParent(&unit.transform());
  GameObject& other = Object("other", {5, 0, 0});
  other.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
  other.AddComponent<engine::SphereCollider>().SetIsTrigger(true);
  Listen(other);
  GameObject& child = GameObject::Create("childPoint", &other.transform());
  child.AddComponent<engine::SphereCollider>();
  Step();
  // Drops whatever the setup reported, so that only the effect of removing the body is compared.
  contacts.clear();
  // Only the component goes; the object, its trigger and the child stay where they are.
  // Destruction waits for the end of the frame, hence two steps.
  engine::Destroy(*other.GetComponent<engine::Rigidbody>());
  Step(2);
  EXPECT_THAT(contacts, ElementsAre("other>childPoint"));
}

// Handlers may destroy either object or switch it off; nothing reaches a collider that is gone.
class DestroyingHandler : public engine::Component {
 public:
  enum class Action { DestroyOther, DestroySelf, DeactivateOther };
  Action action = Action::DestroyOther;
  int* calls = nullptr;  // outside the handler, which may be gone when it is read
  void OnTriggerEnter(engine::Collider& other) override {
    if (calls) ++*calls;
    // Destroy takes effect at the end of the frame, so contacts already found are still delivered.
    // SetActive(false) acts at once, and a contact still due to the other object is dropped.
    switch (action) {
      case Action::DestroyOther: engine::Destroy(other.gameObject()); break;
      case Action::DestroySelf: engine::Destroy(gameObject()); break;
      case Action::DeactivateOther: other.gameObject().SetActive(false); break;
    }
  }
};

TEST_F(TriggerContacts, AHandlerMayDestroyEitherObject) {
  // Both rounds use the same world and the same place, so each must remove all it made before the
  // next begins.
  for (auto action : {DestroyingHandler::Action::DestroyOther, DestroyingHandler::Action::DestroySelf}) {
    auto& obstacle = Box("obstacle", {0, 0, 0}, {1, 1, 1}, true);
    auto& handler = obstacle.gameObject().AddComponent<DestroyingHandler>();
    handler.action = action;
    // Lives for one round only. The handler that points to it is destroyed within that round, by
    // itself or by the clean-up below.
    int calls = 0;
    handler.calls = &calls;
    // Two rope colliders enter at once: the second contact must survive the first handler.
    engine::Ref<GameObject> ropeA = &Sphere("ropeA", {0, 0, -0.5f}).gameObject();
    // A Ref turns false once its object is destroyed, so it can be tested after the step where a
    // plain reference could not.
    engine::Ref<GameObject> ropeB = &Sphere("ropeB", {0, 0, 0.5f}).gameObject();
    engine::Ref<GameObject> obstacleRef = &obstacle.gameObject();
    Step();
    EXPECT_EQ(calls, 2) << "destruction waits for the end of the frame";
    if (action == DestroyingHandler::Action::DestroyOther) {
      EXPECT_FALSE(ropeA || ropeB);
      ASSERT_TRUE(obstacleRef);
      // The handler spared this side, so the test removes it.
      engine::Destroy(*obstacleRef);
    } else {
      EXPECT_FALSE(obstacleRef);
      engine::Destroy(*ropeA);
      engine::Destroy(*ropeB);
    }
    Step(2);  // the Bullet world must hold nothing of what was destroyed
    // The ray runs down through the spot where all three stood, from y = 5 to y = -5, and would
    // hit a collider left behind.
    EXPECT_FALSE(engine::Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f));
  }
}

TEST_F(TriggerContacts, AContactToAnObjectSwitchedOffByAHandlerIsDropped) {
  auto& wall = Box("wall", {0, 0, 0}, {1, 1, 1}, true);
  // The calls pointer stays null here, which the handler allows. The wall's handler has to run
  // before the rope's listener for the drop to be seen; otherwise the list would hold rope>wall.
  wall.gameObject().AddComponent<DestroyingHandler>().action = DestroyingHandler::Action::DeactivateOther;
  auto& rope = Sphere("rope", {0, 0, 0});
  Listen(rope.gameObject());
  Step();
  EXPECT_THAT(contacts, IsEmpty()) << "the rope's object was switched off before its turn";
}

TEST_F(TriggerContacts, ATriggerCarriedByAKinematicBodyFindsWhatItReachesOnArrival) {
  GameObject& enemy = Object("enemy", {0, 0, 0});
  auto& body = enemy.AddComponent<engine::Rigidbody>();
  body.SetIsKinematic(true);
  enemy.AddComponent<engine::SphereCollider>().SetIsTrigger(true);
  Listen(enemy);
  Sphere("ropePoint", {0, 0, 2.0f}, 0.5f);
  body.MovePosition({0, 0, 0.9f});
  Step();
  EXPECT_THAT(contacts, IsEmpty()) << "1.1 apart";
  // The step begins with the centres 1.1 apart and ends with them 0.9 apart. A search made before
  // the move was carried out would leave the list empty until the following step.
  body.MovePosition({0, 0, 1.1f});
  Step();
  EXPECT_THAT(contacts, ElementsAre("enemy>ropePoint")) << "found with the pose the move reached";
}

TEST_F(TriggerContacts, AFallingBodyEntersATriggerOnTheStepItArrives) {
  Listen(Box("finish", {0, 0, 0}, {4, 1, 4}, true).gameObject());
  GameObject& rope = Object("thrownRope", {0, 1.2f, 0});
  rope.AddComponent<engine::SphereCollider>().SetRadius(0.25f);
  rope.AddComponent<engine::Rigidbody>();
  Listen(rope);
  float before = rope.transform().position().y;
  // Stops at the first contact, with before holding the height ahead of that last step. The fall
  // to touching height is 0.45, about 0.3 seconds, so the cap of 120 frames only ends a run in
  // which no contact comes.
  for (int frame = 0; contacts.empty() && frame < 120; ++frame) {
    before = rope.transform().position().y;
    Step();
  }
  ASSERT_THAT(contacts, ElementsAre("finish>thrownRope", "thrownRope>finish"));
  // Found with the pose the step produced: apart before it, touching after it.
  EXPECT_GT(before, 0.5f + 0.25f);
  // Touching height is the box's half height plus the radius, 0.75. A contact found a step late
  // would fail the check on before; one reported too early would fail this one.
  EXPECT_LE(rope.transform().position().y, 0.5f + 0.25f);
}

}  // namespace
