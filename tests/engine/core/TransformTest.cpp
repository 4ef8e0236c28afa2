#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/string_cast.hpp>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/support/WorldFixture.h"

using engine::GameObject;

namespace {

class TransformTest : public testing_support::WorldFixture {};

::testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  if (glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(eps)))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << glm::to_string(a) << " vs " << glm::to_string(b);
}

TEST_F(TransformTest, EulerAnglesTurnClockwiseSeenFromTheAxisAndApplyZThenXThenY) {
  struct Case {
    glm::vec3 euler;
    glm::vec3 in;
    glm::vec3 out;
  };
  const Case cases[] = {
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // yaw right: forward becomes right
      {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // pitch: forward dips down
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // roll: right goes up
      // z first, then x, then y: right → up (z) → forward (x) → right (y)
      {{90, 90, 90}, {1, 0, 0}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    const glm::vec3 got = engine::EulerToQuat(c.euler) * c.in;
    EXPECT_TRUE(Near(got, c.out)) << glm::to_string(c.euler);
  }
}

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
  const glm::vec3 cases[] = {{10, 20, 30}, {-10, -20, -30}, {0, 270, 0}, {45, 181, 359}, {89, 0, 0}};
  for (const glm::vec3& e : cases) {
    const glm::vec3 back = engine::QuatToEuler(engine::EulerToQuat(e));
    EXPECT_TRUE(glm::all(glm::greaterThanEqual(back, glm::vec3(0))) && glm::all(glm::lessThan(back, glm::vec3(360))));
    // Same rotation, whatever the representation.
    for (const glm::vec3& v : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)}) {
      EXPECT_TRUE(Near(engine::EulerToQuat(back) * v, engine::EulerToQuat(e) * v)) << glm::to_string(e);
    }
  }
  GameObject& go = GameObject::Create("go");
  go.transform().SetLocalEulerAngles({0, -90, 0});
  EXPECT_TRUE(Near(go.transform().localEulerAngles(), {0, 270, 0}));
}

TEST_F(TransformTest, WorldAndLocalRoundTripThroughAParentChain) {
  GameObject& root = GameObject::Create("root");
  GameObject& mid = GameObject::Create("mid", &root.transform());
  GameObject& leaf = GameObject::Create("leaf", &mid.transform());
  root.transform().SetPosition({10, 0, 0});
  root.transform().SetEulerAngles({0, 90, 0});
  root.transform().SetLocalScale({2, 2, 2});
  mid.transform().SetLocalPosition({0, 0, 1});  // forward of a yawed root is +x
  EXPECT_TRUE(Near(mid.transform().position(), {12, 0, 0}));

  leaf.transform().SetPosition({3, 4, 5});
  EXPECT_TRUE(Near(leaf.transform().position(), {3, 4, 5}));
  EXPECT_TRUE(Near(root.transform().InverseTransformPoint(root.transform().TransformPoint({1, 2, 3})), {1, 2, 3}));
  EXPECT_TRUE(Near(leaf.transform().lossyScale(), {2, 2, 2}));
  EXPECT_TRUE(Near(leaf.transform().forward(), {1, 0, 0}));

  // Moving the root moves its descendants (cached matrices are refreshed).
  root.transform().SetPosition({0, 0, 0});
  EXPECT_TRUE(Near(mid.transform().position(), {2, 0, 0}));
}

TEST_F(TransformTest, ScaleStretchesTheObjectsOwnAxesBeforeItTurnsAndMoves) {
  engine::Transform& t = GameObject::Create("box").transform();
  t.SetPosition({1, 2, 3});
  t.SetEulerAngles({0, 90, 0});  // +z turns into +x, +x into -z
  t.SetLocalScale({2, 1, 3});
  EXPECT_TRUE(Near(t.TransformPoint({1, 0, 0}), {1, 2, 1}));
  EXPECT_TRUE(Near(t.TransformPoint({0, 1, 0}), {1, 3, 3}));
  EXPECT_TRUE(Near(t.TransformPoint({0, 0, 1}), {4, 2, 3}));
  EXPECT_TRUE(Near(t.InverseTransformPoint({4, 2, 3}), {0, 0, 1}));
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacementOrLocalPlacementAsAsked) {
  GameObject& a = GameObject::Create("a");
  a.transform().SetPosition({5, 0, 0});
  a.transform().SetEulerAngles({0, 90, 0});
  GameObject& kept = GameObject::Create("kept");
  kept.transform().SetPosition({1, 2, 3});
  kept.transform().SetParent(&a.transform(), true);
  EXPECT_TRUE(Near(kept.transform().position(), {1, 2, 3}));
  EXPECT_TRUE(Near(kept.transform().forward(), {0, 0, 1}));

  GameObject& local = GameObject::Create("local");
  local.transform().SetPosition({0, 0, 1});
  local.transform().SetParent(&a.transform(), false);
  EXPECT_TRUE(Near(local.transform().localPosition(), {0, 0, 1}));
  EXPECT_TRUE(Near(local.transform().position(), {6, 0, 0}));

  // A root again, in the parent's scene.
  local.transform().SetParent(nullptr);
  EXPECT_TRUE(Near(local.transform().position(), {6, 0, 0}));
  EXPECT_EQ(local.scene(), a.scene());
}

TEST_F(TransformTest, RefusesCyclesAndFindsChildrenByPath) {
  engine::LogCapture log;
  GameObject& a = GameObject::Create("a");
  GameObject& b = GameObject::Create("b", &a.transform());
  GameObject& c = GameObject::Create("c", &b.transform());
  a.transform().SetParent(&c.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_TRUE(log.Contains("descendant", engine::LogLevel::Error));
  EXPECT_EQ(a.transform().Find("b/c"), &c.transform());
  EXPECT_EQ(a.transform().Find("c"), nullptr);
  EXPECT_EQ(&c.transform().root(), &a.transform());
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
  GameObject& eye = GameObject::Create("eye");
  eye.transform().SetPosition({0, 0, 0});
  const glm::vec3 targets[] = {{10, 0, 0}, {0, 0, -3}, {1, 1, 1}, {0, 5, 0}};
  for (const glm::vec3& t : targets) {
    eye.transform().LookAt(t);
    EXPECT_TRUE(Near(eye.transform().forward(), glm::normalize(t))) << glm::to_string(t);
  }
  eye.transform().LookAt(glm::vec3(10, 0, 0));
  EXPECT_TRUE(Near(eye.transform().eulerAngles(), {0, 90, 0}));
  EXPECT_TRUE(Near(eye.transform().up(), {0, 1, 0}));
}

}  // namespace

// [SECTION] Stale placements worked out when read

namespace {

// The world matrix composed from scratch up the chain, trusting no cache.
glm::mat4 Composed(const engine::Transform& t) {
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                          glm::scale(glm::mat4(1.0f), t.localScale());
  return t.parent() ? Composed(*t.parent()) * local : local;
}

glm::quat ComposedRotation(const engine::Transform& t) {
  return t.parent() ? ComposedRotation(*t.parent()) * t.localRotation() : t.localRotation();
}

::testing::AssertionResult PlacedAsComposed(const engine::Transform& t) {
  const glm::mat4 expected = Composed(t);
  // The position alone first, before anything composes the matrix.
  const glm::vec3 position = t.position();
  if (!Near(position, glm::vec3(expected[3]), 1e-3f)) return Near(position, glm::vec3(expected[3]), 1e-3f);
  const glm::mat4& m = t.localToWorldMatrix();
  for (int c = 0; c < 4; ++c) {
    if (!Near(glm::vec3(m[c]), glm::vec3(expected[c]), 1e-3f)) return Near(glm::vec3(m[c]), glm::vec3(expected[c]));
  }
  if (glm::vec3(m[3]) != position) return ::testing::AssertionFailure() << "the position read alone differs";
  if (std::abs(glm::dot(t.rotation(), ComposedRotation(t))) < 1.0f - 1e-5f) {
    return ::testing::AssertionFailure() << "world rotation is stale";
  }
  return ::testing::AssertionSuccess();
}

class Watcher final : public engine::TransformObserver {
 public:
  void OnTransformChanged(engine::Transform&) override { ++notices; }
  int notices = 0;
};

}  // namespace

TEST_F(TransformTest, ReadsAfterAnyMixOfWritesDownADeepChainAreRight) {
  std::vector<engine::Transform*> chain{&GameObject::Create("0").transform()};
  for (int i = 1; i < 30; ++i) chain.push_back(&GameObject::Create(std::to_string(i), chain.back()).transform());
  for (int i = 0; i < 30; ++i) {
    chain[i]->SetLocalPosition({0.1f * i, 0.5f, 1.0f});
    chain[i]->SetLocalEulerAngles({3.0f * i, 7.0f, -2.0f});
  }
  engine::Transform& leaf = *chain.back();
  ASSERT_TRUE(PlacedAsComposed(leaf));

  // Each step writes somewhere along the chain, then reads somewhere else: a read of a leaf
  // under a freshly written ancestor, a turn that keeps the turned one's own position, world
  // writes under a stale parent, and scale that moves everything below but not the scaled one.
  struct Change {
    int written;
    std::function<void(engine::Transform&)> write;
    int read;
  };
  const Change changes[] = {
      {0,
       [](engine::Transform& t) {
         t.SetLocalPosition({5, 0, 0});
       },
       29},
      {10,
       [](engine::Transform& t) {
         t.SetLocalRotation(engine::EulerToQuat({0, 90, 0}));
       },
       10},
      {10,
       [](engine::Transform& t) {
         t.SetLocalRotation(engine::EulerToQuat({0, 45, 0}));
       },
       11},
      {20,
       [](engine::Transform& t) {
         t.SetPosition({1, 2, 3});
       },
       20},
      {5,
       [](engine::Transform& t) {
         t.SetLocalScale({2, 1, 0.5f});
       },
       5},
      {5,
       [](engine::Transform& t) {
         t.SetLocalScale({1, 3, 1});
       },
       29},
      {15, [](engine::Transform& t) { t.LookAt(glm::vec3(0, 10, 0)); }, 15},
      {15,
       [](engine::Transform& t) {
         t.SetPositionAndRotation({0, 0, 9}, engine::EulerToQuat({10, 0, 0}));
       },
       16},
      {16,
       [](engine::Transform& t) {
         t.SetLocalPositionAndRotation({1, 0, 2}, engine::EulerToQuat({0, 0, 30}));
       },
       17},
      {28,
       [](engine::Transform& t) {
         t.Rotate({0, 30, 0}, true);
       },
       29},
      {29,
       [](engine::Transform& t) {
         t.Translate({0, 0, 1}, true);
       },
       29},
  };
  for (const Change& change : changes) {
    change.write(*chain[change.written]);
    EXPECT_TRUE(PlacedAsComposed(*chain[change.read])) << "write at " << change.written << ", read at " << change.read;
    EXPECT_TRUE(PlacedAsComposed(leaf)) << "write at " << change.written;
  }
}

TEST_F(TransformTest, ATurnKeepsTheTurnedPositionButMovesTheChildren) {
  engine::Transform& arm = GameObject::Create("arm").transform();
  engine::Transform& hand = GameObject::Create("hand", &arm).transform();
  arm.SetPosition({1, 0, 0});
  hand.SetLocalPosition({0, 0, 2});
  EXPECT_TRUE(Near(hand.position(), {1, 0, 2}));
  arm.SetLocalRotation(engine::EulerToQuat({0, 90, 0}));
  EXPECT_TRUE(Near(arm.position(), {1, 0, 0}));
  EXPECT_TRUE(Near(hand.position(), {3, 0, 0})) << "the hand swings with the arm";
  arm.SetLocalScale({3, 3, 3});
  EXPECT_TRUE(Near(arm.position(), {1, 0, 0}));
  EXPECT_TRUE(Near(hand.position(), {7, 0, 0}));
}

TEST_F(TransformTest, ReparentingAStaleTransformPlacesItUnderItsNewParent) {
  engine::Transform& a = GameObject::Create("a").transform();
  engine::Transform& b = GameObject::Create("b").transform();
  a.SetPosition({10, 0, 0});
  b.SetPosition({0, 0, 20});
  b.SetLocalEulerAngles({0, 90, 0});
  engine::Transform& child = GameObject::Create("child", &a).transform();
  child.SetLocalPosition({1, 0, 0});
  EXPECT_TRUE(Near(child.position(), {11, 0, 0}));  // worked out alone: the matrix is still stale
  child.SetLocalRotation(engine::EulerToQuat({0, 10, 0}));

  child.SetParent(&b, false);
  EXPECT_TRUE(Near(child.position(), {0, 0, 19})) << "the local placement, now under b";
  EXPECT_TRUE(PlacedAsComposed(child));

  child.SetParent(&a, true);
  EXPECT_TRUE(Near(child.position(), {0, 0, 19})) << "the world placement kept";
  EXPECT_TRUE(PlacedAsComposed(child));
  a.SetPosition({0, 0, 0});
  EXPECT_TRUE(Near(child.position(), {-10, 0, 19}));
}

TEST_F(TransformTest, AWatcherHearsOfEachChangeOnceUntilItReadsThePlacement) {
  engine::Transform& parent = GameObject::Create("parent").transform();
  engine::Transform& watched = GameObject::Create("watched", &parent).transform();
  Watcher watcher;
  watched.SetObserverInternal(&watcher);
  (void)watched.localToWorldMatrix();

  watched.SetLocalPosition({1, 0, 0});
  watched.SetLocalRotation(engine::EulerToQuat({0, 20, 0}));
  (void)watched.position();  // a position read alone leaves the matrix stale: no new notice due
  watched.SetLocalScale({2, 2, 2});
  EXPECT_EQ(watcher.notices, 1);

  (void)watched.localToWorldMatrix();
  watched.SetLocalRotation(engine::EulerToQuat({0, 40, 0}));
  EXPECT_EQ(watcher.notices, 2) << "a turn after a read is a change";
  (void)watched.localToWorldMatrix();
  parent.SetPosition({0, 5, 0});
  EXPECT_EQ(watcher.notices, 3) << "so is a move of the parent";
  EXPECT_TRUE(Near(watched.position(), {1, 5, 0}));
  watched.SetObserverInternal(nullptr);
}

// A ring turned every frame: once its children have all been marked stale, later turns skip
// them. A child that worked out its position alone or composed its matrix since must still
// follow the next turn, and a watcher must still hear of it.
TEST_F(TransformTest, ChildrenOfATransformTurnedEveryFrameFollowEachTurn) {
  engine::Transform& ring = GameObject::Create("ring").transform();
  ring.SetPosition({0, 1, 0});
  std::vector<engine::Transform*> slots;
  for (int k = 0; k < 4; ++k) {
    slots.push_back(&GameObject::Create("slot", &ring).transform());
    slots.back()->SetLocalPosition({0, 1.0f + k, 0});
  }
  Watcher watcher;
  slots[3]->SetObserverInternal(&watcher);
  struct Frame {
    engine::Transform* readBefore;            // between the ring's read and its turn
    bool alone;                               // its position alone, or its matrix
    std::vector<engine::Transform*> checked;  // read after the turn; the others stay stale
    int notices;                              // the watcher's count after the turn
  };
  const Frame frames[] = {
      {nullptr, false, {}, 0},     {nullptr, false, {}, 0}, {slots[1], true, {slots[1]}, 0},
      {nullptr, false, slots, 0},  {nullptr, false, {}, 1}, {slots[2], false, {slots[2]}, 1},
      {slots[3], false, slots, 2},
  };
  int n = 0;
  for (const Frame& frame : frames) {
    (void)ring.localToWorldMatrix();  // the bones read the ring every frame
    if (frame.readBefore && frame.alone) (void)frame.readBefore->position();
    if (frame.readBefore && !frame.alone) (void)frame.readBefore->localToWorldMatrix();
    ring.SetLocalRotation(ring.localRotation() * glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)));
    for (engine::Transform* slot : frame.checked) EXPECT_TRUE(PlacedAsComposed(*slot)) << "frame " << n;
    EXPECT_EQ(watcher.notices, frame.notices) << "frame " << n;
    ++n;
  }
  slots[3]->SetObserverInternal(nullptr);
}

// The turn LookAt makes is built from half-angles for world up; it matches the turn whose
// columns are the right, up and forward axes, in every direction, behind and straight up too.
TEST_F(TransformTest, LookRotationMatchesTheAxesItPointsAlong) {
  const glm::vec3 directions[] = {{0, 0, 1},        {0, 0, -1},         {1, 0, 0},       {-1, 0, 0},
                                  {0.3f, 0.2f, -1}, {-2, 1, 0.5f},      {0, 1, 0},       {0, -1, 0},
                                  {1e-4f, 0, -1},   {-1e-4f, 0.5f, -1}, {0.001f, -1, 0}, {5000, -3, 2}};
  for (const glm::vec3& d : directions) {
    for (const glm::vec3& up : {glm::vec3(0, 1, 0), glm::vec3(1, 1, 0)}) {
      glm::quat q;
      ASSERT_TRUE(engine::LookRotation(d, up, q));
      EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
      const glm::vec3 f = glm::normalize(d);
      EXPECT_TRUE(Near(q * glm::vec3(0, 0, 1), f)) << glm::to_string(d);
      // No roll: right stays level with the up hint, and up leans toward it.
      const glm::vec3 r = q * glm::vec3(1, 0, 0);
      EXPECT_NEAR(glm::dot(r, glm::normalize(up)), 0.0f, 1e-4f) << glm::to_string(d);
      if (glm::length(glm::cross(up, f)) > 1e-3f) {
        EXPECT_GT(glm::dot(q * glm::vec3(0, 1, 0), up), 0.0f) << glm::to_string(d);
      }
    }
  }
  glm::quat untouched(0.5f, 0.5f, 0.5f, 0.5f);
  EXPECT_FALSE(engine::LookRotation(glm::vec3(0), {0, 1, 0}, untouched));
  EXPECT_EQ(untouched, glm::quat(0.5f, 0.5f, 0.5f, 0.5f));
}
