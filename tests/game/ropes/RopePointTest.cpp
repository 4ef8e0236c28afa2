#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "tests/game/ropes/RopeTrailFixture.h"

namespace {

using rope_testing::RopeTrailFixture;
using RopePointTest = RopeTrailFixture;

glm::vec3 SlotOffset(RopePoint& point, std::size_t k) {
  return point.AttachObjects.at(k)->attachTransform->position() - point.transform().position();
}

// Rope k sits at 360 k / n degrees about the ring's axis, from the ring's up, one ring radius
// out; the point's own rotation stays as it is.
TEST_F(RopePointTest, RingSlotsAreEvenlySpacedAtTheRingRadius) {
  const struct {
    int level;
    float height;
  } cases[] = {{1, 0.0f}, {4, 0.2828f}, {10, 0.6472f}};
  for (const auto& c : cases) {
    Unit& runner = MakeUnit(c.level);
    ASSERT_NEAR(runner.Height(), c.height, 1e-4f);
    RopePoint& point = Point(1);
    ASSERT_EQ(point.AttachObjects.size(), static_cast<std::size_t>(c.level));
    for (std::size_t k = 0; k < point.AttachObjects.size(); ++k) {
      const float angle = glm::radians(360.0f * static_cast<float>(k) / static_cast<float>(c.level));
      const glm::vec3 expected = glm::angleAxis(angle, glm::vec3(0, 0, 1)) * glm::vec3(0, runner.Height(), 0);
      EXPECT_NEAR(glm::distance(SlotOffset(point, k), expected), 0.0f, 1e-5f) << "level " << c.level << " rope " << k;
    }
    engine::Destroy(runner.gameObject());
    Step();
  }
}

TEST_F(RopePointTest, FourRopesSitAtQuarterTurns) {
  Unit& runner = MakeUnit(4);
  const float h = runner.Height();
  const glm::vec3 expected[] = {{0, h, 0}, {h, 0, 0}, {0, -h, 0}, {-h, 0, 0}};
  for (std::size_t k = 0; k < 4; ++k) {
    const glm::vec3 offset = SlotOffset(Point(0), k);
    // Quarter turns about z either way round: the same set of four places.
    EXPECT_NEAR(std::abs(offset.x), std::abs(expected[k].x), 1e-5f);
    EXPECT_NEAR(offset.y, expected[k].y, 1e-5f);
  }
  EXPECT_NEAR(glm::dot(SlotOffset(Point(0), 1), SlotOffset(Point(0), 3)), -h * h, 1e-5f);
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(glm::distance(Rope(k).bones[2]->position(), Point(2).AttachObjects[k]->attachTransform->position()),
                0.0f, 1e-5f)
        << "bone i of rope k follows slot k of point i";
  }
}

// The trail's sphere takes the ring radius but never less than 0.4, and sits under the unit on
// the unit's layer, naming the unit.
TEST_F(RopePointTest, ColliderRadiusHasAMinimumAndTheColliderNamesItsUnit) {
  const struct {
    int level;
    float radius;
  } cases[] = {{1, 0.4f}, {5, 0.4f}, {15, 0.9619f}};
  for (const auto& c : cases) {
    Unit& runner = MakeUnit(c.level);
    RopePointCollider* collider = Point(0).collider.get();
    ASSERT_NE(collider, nullptr);
    EXPECT_NEAR(collider->sphereCollider->radius(), c.radius, 1e-4f) << "level " << c.level;
    EXPECT_EQ(collider->Unit.get(), &runner);
    EXPECT_EQ(collider->transform().parent(), &runner.transform());
    EXPECT_EQ(collider->gameObject().layer(), 8);
    engine::Destroy(runner.gameObject());
    Step();
  }
}

TEST_F(RopePointTest, OnlyTheFirstPointsCarryAColliderThatFollowsThem) {
  MakeUnit(2, 25, 4, [](RopeSimulation& s) { s.pointsWithColliderCount = 2; });
  EXPECT_NE(Point(1).collider.get(), nullptr);
  EXPECT_EQ(Point(2).collider.get(), nullptr);
  Point(1).transform().SetPosition({3, 2, 1});
  Step();
  EXPECT_NEAR(glm::distance(Point(1).collider->transform().position(), glm::vec3(3, 2, 1)), 0.0f, 1e-5f);
}

// A rebuild for fewer ropes takes the slots it no longer needs out and switches them off at once; growing again
// takes the same slot objects back instead of making new ones.
TEST_F(RopePointTest, RebuildsReuseTheirSlots) {
  Unit& runner = MakeUnit(4);
  std::vector<AttachObject*> before;
  for (auto& slot : Point(0).AttachObjects) before.push_back(slot.get());
  runner.TakeDamage(2, false);
  ASSERT_EQ(Point(0).AttachObjects.size(), 2u);
  EXPECT_FALSE(before[2]->enabled());
  EXPECT_FALSE(before[3]->enabled());
  runner.AddRope(0);
  runner.AddRope(0);
  ASSERT_EQ(Point(0).AttachObjects.size(), 4u);
  std::vector<AttachObject*> after;
  for (auto& slot : Point(0).AttachObjects) after.push_back(slot.get());
  EXPECT_TRUE(std::is_permutation(before.begin(), before.end(), after.begin()));
  for (AttachObject* slot : after) EXPECT_TRUE(slot->enabled());
}

TEST_F(RopePointTest, ARebuildForNoRopesLeavesNoSlotsButSetsTheColliderRadius) {
  Unit& runner = MakeUnit(15);
  runner.TakeDamage(100, false);
  EXPECT_TRUE(Point(0).AttachObjects.empty());
  EXPECT_NEAR(Point(0).collider->sphereCollider->radius(), 0.4f, 1e-6f);
}

TEST_F(RopePointTest, SetRotationClearsTheRingsOtherAnglesAddRotationKeepsThem) {
  MakeUnit(1);
  engine::Transform& ring = *Point(0).rotationPoint;
  ring.SetLocalEulerAngles({20, 30, 10});
  Point(0).AddRotation(15);
  EXPECT_NEAR(glm::distance(ring.localEulerAngles(), glm::vec3(20, 30, 25)), 0.0f, 1e-3f);
  Point(0).SetRotation(40);
  EXPECT_NEAR(glm::distance(ring.localEulerAngles(), glm::vec3(0, 0, 40)), 0.0f, 1e-3f);
}

}  // namespace
