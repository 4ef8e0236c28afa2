/*
 * Puts coins, a jump pad, rope pickups and a floor button into a small test world and checks what
 * happens when a unit's rope point touches them. Most tests take the same path: place the object
 * at kAt, set its fields, make a unit, run a frame, then move a rope point onto the object and
 * read the coins, level or speed that changed. Waits are counted in frames of a sixtieth of a
 * second and sized against the despawn and drop times. Objects that may vanish are held through
 * engine::Ref, which turns false once they are destroyed.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "game/ropes/RopeScript.h"
#include "game/track/Coin.h"
#include "game/track/DownButton.h"
#include "game/track/InteractableAddRope.h"
#include "game/track/Jumper.h"
#include "game/track/UpperTrackPart.h"
#include "tests/support/TrackWorld.h"

namespace {

class InteractablesTest : public testing_support::TrackWorld {};

constexpr glm::vec3 kAt{0.0f, 0.0f, 10.0f};

// The contact rule every track object shares, seen through the coin it pays.
TEST_F(InteractablesTest, ACoinPaysOncePerUseOrAtEveryContactAndOnlyForARopePointOnItsLayers) {
  struct Case {
    const char* what;
    bool despawn;
    int layer;
    bool ropePoint;
    int coins;
  };
  const Case cases[] = {
      {"two rope points with despawn", true, kPlayerLayer, true, 1},
      {"two rope points without despawn", false, kPlayerLayer, true, 2},
      {"an enemy's rope points", true, kEnemyLayer, true, 0},
      {"colliders without a rope point", false, kPlayerLayer, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Coins add up over the cases because one world serves the whole loop, so each case compares
    // against its own starting count.
    const int before = Coins();
    Coin& coin = Place<Coin>("Coin", kAt);
    coin.interactLayerMask = kPlayerMask;
    coin.despawn = c.despawn;
    // The coin may be gone by the end of a case, so the cleanup asks this reference instead of
    // using the plain one.
    engine::Ref<engine::GameObject> coinObject = &coin.gameObject();
    Unit& unit = MakeUnit(std::string("Unit ") + c.what, 3, c.layer);
    Step();
    // Transforms are kept rather than the rope point components, because one case destroys those
    // components and still has to move the colliders.
    engine::Transform* first = &RopePoint(unit).transform();
    engine::Transform* second = &RopePoint(unit).transform();
    if (!c.ropePoint) {  // the same colliders with nothing that names their unit
      engine::Destroy(*first->gameObject().GetComponent<RopePointCollider>());
      engine::Destroy(*second->gameObject().GetComponent<RopePointCollider>());
      Step();
    }
    MoveTo(*first, kAt);
    MoveTo(*second, kAt);
    EXPECT_EQ(Coins() - before, c.coins);
    if (coinObject) engine::Destroy(*coinObject);
    engine::Destroy(unit.gameObject());
    Step();
  }
}

// A movement whose vertical speed the test can put back to rest between passes.
class RestingMovement final : public Movement {
 public:
  // Clearing the speed means that a positive value after the next contact can only come from that
  // contact.
  void Land() { upSpeed = 0.0f; }
};

TEST_F(InteractablesTest, AJumpPadThatStaysLaunchesEveryTimeOneThatDespawnsOnceAndShrinksAway) {
  for (bool despawn : {false, true}) {
    SCOPED_TRACE(despawn ? "despawns" : "stays");
    Jumper& pad = Place<Jumper>("Pad", kAt);
    pad.interactLayerMask = kUnitsMask;
    pad.despawn = despawn;
    pad.despawnTime = 0.25f;
    engine::Ref<engine::GameObject> padObject = &pad.gameObject();
    Unit& unit = MakeUnit<Unit, RestingMovement>("Runner", 2);
    auto& movement = *unit.GetComponent<RestingMovement>();
    Step();
    auto& point = RopePoint(unit);
    int jumps = 0;
    for (int pass = 0; pass < 3; ++pass) {
      movement.Land();
      MoveTo(point, kAt);
      if (movement.UpSpeed() > 0.0f) ++jumps;
      // Leaving the pad ends the contact, so the next pass begins a new one. The pad that despawns
      // answers pass 0 only: passes 1 and 2 find the speed still at zero and the count stays at 1.
      MoveTo(point, kAway);
    }
    EXPECT_EQ(jumps, despawn ? 1 : 3);
    // Twenty frames are a third of a second, past the 0.25 s despawn time.
    Step(20);
    EXPECT_EQ(static_cast<bool>(padObject), !despawn) << "removed a quarter second after its use";
    engine::Destroy(unit.gameObject());
    if (padObject) engine::Destroy(*padObject);
    Step();
  }
}

TEST_F(InteractablesTest, ARopePickupGivesItsColourAndFliesIntoTheUnitRidingAlongUntilTheUnitIsGone) {
  InteractableAddRope& pickup = Place<InteractableAddRope>("Pickup", kAt);
  pickup.interactLayerMask = kUnitsMask;
  pickup.materialId = 5;
  pickup.despawnTime = 0.5f;
  engine::Ref<engine::GameObject> pickupObject = &pickup.gameObject();
  // The unit stands two units short of the pickup and only its rope point is moved there, which
  // leaves the pickup a distance to fly.
  Unit& unit = MakeUnit("Runner", 2, kPlayerLayer, kAt + glm::vec3(0.0f, 0.0f, -2.0f));
  Step();
  MoveTo(RopePoint(unit), kAt);
  EXPECT_EQ(unit.Level(), 3);
  EXPECT_EQ(RopesOf(unit).GetLastRopeMaterial(), 5);
  EXPECT_EQ(pickup.transform().parent(), &unit.transform());
  Step(12);  // a fifth of a second: on its way, not yet there
  // The pickup now hangs under the unit, so the length of its local position is the distance still
  // to cover. It began at 2, and 0.2 s of the 0.5 s flight must leave it between the two bounds.
  const float gap = glm::length(pickup.transform().localPosition());
  EXPECT_GT(gap, 0.05f);
  EXPECT_LT(gap, 2.0f);
  engine::Destroy(unit.gameObject());
  Step();
  EXPECT_FALSE(pickupObject) << "the pickup hangs under the unit and goes with it";
}

TEST_F(InteractablesTest, ARopePickupShowsOneOfItsLooksEachPickedByChance) {
  // A fixed seed makes the draws repeatable. Sixty pickups over three looks average 20 each, so
  // asking for more than 8 tolerates uneven draws but catches a look that is hardly picked.
  engine::Random::InitState(7);
  int shown[3] = {0, 0, 0};
  for (int i = 0; i < 60; ++i) {
    InteractableAddRope& pickup = Place<InteractableAddRope>("Pickup", kAt);
    for (int v = 0; v < 3; ++v) {
      pickup.ropeVariants.push_back(&engine::GameObject::Create("Look", &pickup.transform()));
    }
    Step();
    int active = 0;
    for (int v = 0; v < 3; ++v) {
      if (pickup.ropeVariants[static_cast<std::size_t>(v)]->activeSelf()) {
        ++active;
        ++shown[v];
      }
    }
    EXPECT_EQ(active, 1);
    engine::Destroy(pickup.gameObject());
  }
  for (int v = 0; v < 3; ++v) EXPECT_GT(shown[v], 8) << "look " << v;
}

TEST_F(InteractablesTest, ARandomColourPickupWearsTheColourOfTheRopeItGives) {
  engine::Random::InitState(3);
  auto& rope = engine::GameObject::Create("Rope colours").AddComponent<RopeScript>();
  // Each entry gets its own material instance, so comparing pointers later tells which colour was
  // applied.
  for (int i = 0; i < 4; ++i) rope.materialData.push_back({std::make_shared<engine::Material>()});
  InteractableAddRope& pickup = Place<InteractableAddRope>("Pickup", kAt);
  pickup.interactLayerMask = kPlayerMask;
  pickup.ropeColours = &rope;
  auto& look = engine::GameObject::Create("Look", &pickup.transform());
  // The renderer sits on a child of the look, so the colour has to reach below the look's own
  // object.
  auto& part = engine::GameObject::Create("Part", &look.transform()).AddComponent<engine::MeshRenderer>();
  pickup.ropeVariants.push_back(&look);
  Unit& unit = MakeUnit("Runner", 1);
  Step();
  // These two are assertions because the id is used as an index right after them.
  ASSERT_GE(pickup.materialId, 0);
  ASSERT_LT(pickup.materialId, 4);
  EXPECT_EQ(part.material, rope.materialData[static_cast<std::size_t>(pickup.materialId)].Material);
  const int shown = pickup.materialId;
  MoveTo(RopePoint(unit), kAt);
  EXPECT_EQ(RopesOf(unit).GetLastRopeMaterial(), shown);
}

TEST_F(InteractablesTest, AButtonDropsItsRaisedSectionWithItsItemsOnceEvenWhenPressedAgainMidway) {
  engine::GameObject& sectionObject = engine::GameObject::Create("Section");
  sectionObject.SetActive(false);  // configured before it wakes, as content is
  sectionObject.transform().SetPosition({0.0f, 0.0f, 20.0f});
  auto& section = sectionObject.AddComponent<UpperTrackPart>();
  engine::GameObject& coin = engine::GameObject::Create("Coin on the section");
  coin.transform().SetPosition({1.0f, 0.5f, 20.0f});
  section.items.push_back(&coin.transform());
  sectionObject.SetActive(true);
  // Waking hangs the listed coin under the section and raises both by 8: the section from 0 to 8,
  // the coin from 0.5 to 8.5. No frame has run yet, so this happens within SetActive.
  EXPECT_EQ(coin.transform().parent(), &sectionObject.transform());
  EXPECT_FLOAT_EQ(sectionObject.transform().position().y, 8.0f);
  EXPECT_FLOAT_EQ(coin.transform().position().y, 8.5f);

  DownButton& button = Place<DownButton>("Button", kAt);
  button.interactLayerMask = kPlayerMask;
  button.upperTrackPart = &section;
  Unit& unit = MakeUnit("Runner", 2);
  Step();
  MoveTo(RopePoint(unit), kAt);
  Step(29);  // half of the one-second drop
  // This second call comes midway. If it restarted the drop, only 31 of the 60 frames would have
  // passed at the final check and the section would still hang above zero.
  section.GoDown();
  Step(31);
  EXPECT_NEAR(sectionObject.transform().position().y, 0.0f, 1e-4f) << "one drop of one second, not restarted";
  EXPECT_NEAR(coin.transform().position().y, 0.5f, 1e-4f);
}

}  // namespace
