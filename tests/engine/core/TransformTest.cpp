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
