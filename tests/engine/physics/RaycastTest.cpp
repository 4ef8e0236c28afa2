/*
 * Casts rays through small scenes whose hit distances can be worked out by hand, covering nearest
 * hit, reach, layers, triggers, moved or reshaped colliders and compound bodies. Queries are often
 * made without a step after a change, so they must see the current transforms and shapes
 * themselves. A randomized comparison checks short rays against long ones, and a last case asks
 * for a ray in a world that has no physics system.
 */
#include <gmock/gmock.h>

#include "engine/core/Random.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::GameObject;
using engine::Physics;
using engine::QueryTriggerInteraction;
using testing_support::PhysicsFixture;

class Raycast : public PhysicsFixture {};

// Turning a miss into "none" lets hits and misses be compared with one string equality, without
// dereferencing an empty optional.
std::string HitName(const std::optional<engine::RaycastHit>& hit) { return hit ? hit->collider->name() : "none"; }

TEST_F(Raycast, ReturnsTheNearestHitWithPointNormalAndDistance) {
  Box("far", {0, 0, 10});
  Sphere("middle", {0, 0, 7}, 0.5f);
  Box("near", {0, 0, 4});
  Box("behind", {0, 0, -4});
  const auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 2}, 100.0f);  // direction need not be unit length
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->name(), "near");
  // The near face is at 4 - 0.5 = 3.5. The direction has length 2, so a distance counted in
  // multiples of it would come out as 1.75.
  EXPECT_NEAR(hit->distance, 3.5f, 1e-4f);
  EXPECT_NEAR(hit->point.z, 3.5f, 1e-4f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);

  // Starting at z = 5 puts the near box behind the ray. At 0.2 off centre the sphere is met at 7 -
  // sqrt(0.21), about 6.54, where the normal's z is about -0.92.
  const auto sideways = Physics::Raycast({0.2f, 0, 5}, {0, 0, 1}, 100.0f);
  ASSERT_TRUE(sideways);
  EXPECT_EQ(sideways->collider->name(), "middle");
  EXPECT_NEAR(sideways->point.z, 7.0f - std::sqrt(0.25f - 0.04f), 1e-4f);
  EXPECT_NEAR(glm::length(sideways->normal), 1.0f, 1e-4f);
  EXPECT_LT(sideways->normal.z, -0.9f);
}

TEST_F(Raycast, StopsAtMaxDistanceAndRefusesDegenerateRays) {
  Box("wall", {0, 0, 4});
  // The wall's face is at 3.5, so these two reaches fall just short of it and just beyond it.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 3.4f));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 3.6f));
  // A ray without direction and a ray without length both miss instead of failing.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100.0f));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 0.0f));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1})) << "no distance given means no limit";
}

TEST_F(Raycast, AColliderThatHoldsTheOriginIsNotHit) {
  Sphere("self", {0, 0, 0}, 1.0f);
  Box("ground", {0, -3, 0}, {10, 1, 10});
  // The origin is at the centre of the sphere, and the ray passes out through its surface without
  // reporting it. The ground's top is at -2.5, well within reach.
  EXPECT_EQ(HitName(Physics::Raycast({0, 0, 0}, {0, -1, 0}, 10.0f)), "ground");
}

struct MaskCase {
  int mask;
  const char* expected;
};

// Inherits the physics scene from Raycast and takes a mask with the name it should hit, so that
// each case runs in a fresh world.
class RaycastMask : public Raycast, public testing::WithParamInterface<MaskCase> {};

// Obstacle (layer 9, trigger) at 2, wall (layer 10) at 4, track (layer 8) at 6.
TEST_P(RaycastMask, SeesOnlyTheMaskedLayers) {
  Box("obstacle", {0, 0, 2}, {1, 1, 1}, true, 9);
  Box("wall", {0, 0, 4}, {1, 1, 1}, false, 10);
  Box("track", {0, 0, 6}, {1, 1, 1}, false, 8);
  EXPECT_EQ(HitName(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, GetParam().mask)), GetParam().expected);
}

// Where the mask admits several boxes, the nearest wins: layers 10 and 8 give the wall at 4, not
// the track at 6. No box is on layer 0, so that mask finds nothing.
INSTANTIATE_TEST_SUITE_P(Cases, RaycastMask,
                         testing::Values(MaskCase{engine::LayerMask::kEverything, "obstacle"},
                                         MaskCase{1 << 10 | 1 << 8, "wall"}, MaskCase{1 << 8, "track"},
                                         MaskCase{1 << 9 | 1 << 8, "obstacle"}, MaskCase{1 << 0, "none"},
                                         MaskCase{engine::LayerMask::kNothing, "none"}));

TEST_F(Raycast, HitsTriggersUnlessAskedToSkipThem) {
  // This trigger stands in front of the solid wall, so the name returned tells whether triggers
  // were considered.
  Box("obstacle", {0, 0, 2}, {1, 1, 1}, true);
  Box("wall", {0, 0, 4});
  EXPECT_EQ(HitName(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f)), "obstacle");
  EXPECT_EQ(HitName(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, engine::LayerMask::kEverything,
                                     QueryTriggerInteraction::Ignore)),
            "wall");
}

TEST_F(Raycast, SeesTransformsMovedThisFrameWithoutAStep) {
  auto& obstacle = Box("obstacle", {0, 0, 5});
  GameObject& section = Object("section", {0, 0, 0});
  auto& child = Box("onSection", {5, 0, 5});
  child.transform().SetParent(&section.transform());
  // The step settles the colliders at their first positions. The moves that follow are made after
  // it, so a query relying on the last step's state would answer wrongly.
  Step();

  obstacle.transform().SetPosition({0, 0, 2});
  EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f)->distance, 1.5f, 1e-4f);
  // The box now spans x from 2.5 to 3.5, clear of the ray; a hit would mean its old place was
  // still in use.
  obstacle.transform().SetPosition({3, 0, 2});
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 3.0f));

  // Moving a parent moves the collider on its child.
  section.transform().SetPosition({-5, 0, -2});
  const auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &child);
  // The child sat at (5, 0, 5) and its parent moved by (-5, 0, -2), so it is now at (0, 0, 3) with
  // its face at 2.5.
  EXPECT_NEAR(hit->distance, 2.5f, 1e-4f);
}

TEST_F(Raycast, FollowsShapeChangesAndScale) {
  auto& ring = Sphere("ring", {0, 0, 5}, 0.5f);
  Step();
  ring.SetRadius(2.0f);
  // 5 - 2 = 3 with the new radius. The z scale of 2 below doubles that radius to 4, which brings
  // the surface to 1.
  EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f)->distance, 3.0f, 1e-4f);
  ring.transform().SetLocalScale({1, 1, 2});  // the largest axis scales a sphere
  EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f)->distance, 1.0f, 1e-4f);

  auto& slab = Box("slab", {0, 0, -5}, {1, 1, 1});
  slab.transform().SetLocalScale({1, 1, 4});
  slab.SetCenter({0, 0, 0.5f});  // centre is scaled too: face at -5 + 2 + 2 = -1
  EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, -1}, 10.0f)->distance, 1.0f, 1e-4f);
}

TEST_F(Raycast, ReportsWhichColliderOfABodyWasHit) {
  GameObject& unit = Object("unit", {0, 0, 5});
  // Both colliders share this one body, so a hit has to name the part that was struck as well as
  // the body it belongs to.
  auto& body = unit.AddComponent<engine::Rigidbody>();
  body.SetIsKinematic(true);
  auto& lower = unit.AddComponent<engine::BoxCollider>();
  lower.SetCenter({0, -1, 0});
  auto& upper = unit.AddComponent<engine::SphereCollider>();
  upper.SetCenter({0, 1, 0});
  auto lowerHit = Physics::Raycast({0, -1, 0}, {0, 0, 1}, 10.0f);
  auto upperHit = Physics::Raycast({0, 1, 0}, {0, 0, 1}, 10.0f);
  ASSERT_TRUE(lowerHit && upperHit);
  EXPECT_EQ(lowerHit->collider, &lower);
  EXPECT_EQ(upperHit->collider, &upper);
  EXPECT_EQ(upperHit->rigidbody(), &body);
  EXPECT_NEAR(upperHit->distance, 4.5f, 1e-4f);
}

TEST_F(Raycast, ARotatedCapsuleIsHitOnItsSurface) {
  GameObject& roller = Object("roller", {0, 0, 5});
  auto& capsule = roller.AddComponent<engine::CapsuleCollider>();
  capsule.SetRadius(0.5f);
  capsule.SetHeight(4.0f);
  capsule.SetDirection(0);  // lies along x, 4 long
  // The length of 4 includes the round caps, so the straight part ends at x = 1.5. At 1.4 the ray
  // still meets the full radius: 5 - 0.5 = 4.5.
  EXPECT_NEAR(Physics::Raycast({1.4f, 0, 0}, {0, 0, 1}, 10.0f)->distance, 4.5f, 1e-4f);
  // The tip is at x = 2, so 2.1 passes beside it.
  EXPECT_FALSE(Physics::Raycast({2.1f, 0, 0}, {0, 0, 1}, 10.0f));
  roller.transform().SetEulerAngles({0, 90, 0});  // now along z
  // Turned end on, the capsule reaches half its length towards the ray: 5 - 2 = 3.
  EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f)->distance, 3.0f, 1e-4f);
}

TEST_F(Raycast, AShortRayFindsExactlyWhatALongOneFindsWithinItsReach) {
  // Short rays take another way through the broad phase: both must agree, hit for hit.
  Box("floor", {0, -1, 0}, {6, 1, 6});
  Box("crate", {1, 0.5f, 1}).transform().SetEulerAngles({20, 35, 0});
  Sphere("ball", {-1.5f, 0.3f, 0.5f}, 0.6f);
  Sphere("gate", {0, 1, -1.5f}, 0.7f, true);
  GameObject& roller = Object("roller", {0.5f, 0.2f, -0.5f});
  auto& capsule = roller.AddComponent<engine::CapsuleCollider>();
  capsule.SetRadius(0.3f);
  capsule.SetHeight(2.0f);
  // A fixed seed repeats the same 400 rays on every run, so a reported ray number can be
  // reproduced.
  engine::Random::InitState(7);
  int hits = 0;
  for (int i = 0; i < 400; ++i) {
    const glm::vec3 origin(engine::Random::Range(-3.0f, 3.0f), engine::Random::Range(-1.0f, 3.0f),
                           engine::Random::Range(-3.0f, 3.0f));
    const glm::vec3 direction(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                              engine::Random::Range(-1.0f, 1.0f));
    const float reach = engine::Random::Range(0.5f, 6.0f);
    const auto shortHit = Physics::Raycast(origin, direction, reach);
    auto longHit = Physics::Raycast(origin, direction, 100.0f);
    // A long ray may hit something the short one cannot reach; that counts as a miss for both.
    if (longHit && longHit->distance > reach) longHit.reset();
    // This must be an ASSERT: equal names mean both rays hit or both missed, which makes reading
    // longHit below valid.
    ASSERT_EQ(HitName(shortHit), HitName(longHit)) << "ray " << i;
    if (shortHit) {
      EXPECT_NEAR(shortHit->distance, longHit->distance, 1e-5f) << "ray " << i;
      ++hits;
    }
  }
  // Two misses also agree, so without this floor the comparison could pass while hardly testing a
  // hit.
  EXPECT_GT(hits, 50) << "the rays must meet the scene often enough to compare";
}

// A plain TEST, because the fixture would add the physics system whose absence is the point here.
// The query returns a miss, and the logged error names the call that adds the system.
TEST(RaycastWithoutPhysics, LogsAndMisses) {
  engine::World world;
  engine::LogCapture log;
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f));
  EXPECT_TRUE(log.Contains("AddSystem<engine::PhysicsSystem>", engine::LogLevel::Error)) << log.Text();
}

}  // namespace
