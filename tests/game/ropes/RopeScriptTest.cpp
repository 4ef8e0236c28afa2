#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "tests/game/ropes/RopeBuilders.h"
#include "tests/support/WorldFixture.h"

namespace {

using rope_testing::MakeRope;

class RopeScriptTest : public testing_support::WorldFixture {
 protected:
  RopeScriptTest() {
    world.AddSystem<engine::TaskScheduler>(world);
    world.AddSystem<engine::TweenSystem>();
  }
  static engine::Transform& Point(const glm::vec3& at) {
    engine::GameObject& go = engine::GameObject::Create("Slot");
    go.transform().SetPosition(at);
    return go.transform();
  }
  static float Scale(RopeScript& rope, int bone) { return rope.bones[static_cast<std::size_t>(bone)]->localScale().x; }
};

TEST_F(RopeScriptTest, SetMaterialShowsTheIdItIsGivenOrARandomOneForMinusOne) {
  RopeScript& rope = MakeRope(3, 3, 4);
  rope.SetMaterial(2);
  EXPECT_EQ(rope.MaterialId(), 2);
  EXPECT_EQ(rope.GetMaterial()->name, "m2");
  for (int i = 0; i < 50; ++i) {
    rope.SetMaterial(-1);
    ASSERT_GE(rope.MaterialId(), 0);
    ASSERT_LT(rope.MaterialId(), 4);
    EXPECT_EQ(rope.GetMaterial()->name, "m" + std::to_string(rope.MaterialId()));
  }
}

// An id the list cannot serve (an empty list, or one too short) keeps what the rope shows and is
// reported once, naming the rope, however often it is asked again.
TEST_F(RopeScriptTest, SetMaterialOutsideTheListKeepsTheCurrentMaterialAndLogsOnce) {
  const struct {
    int materials;
    int asked;
  } cases[] = {{0, -1}, {0, 0}, {2, 5}, {2, -3}};
  for (const auto& c : cases) {
    RopeScript& rope = MakeRope(3, 3, c.materials);
    rope.gameObject().SetName("Rope" + std::to_string(c.materials) + "_" + std::to_string(c.asked));
    auto shown = rope.meshRenderer->material = rope_testing::Colour("before");
    engine::LogCapture log;
    rope.SetMaterial(c.asked);
    rope.SetMaterial(c.asked);
    EXPECT_EQ(rope.GetMaterial(), shown);
    EXPECT_EQ(rope.MaterialId(), 0);
    EXPECT_EQ(log.Count(rope.gameObject().name()), 1) << log.Text();
  }
}

TEST_F(RopeScriptTest, BonesCopyTheirSlotsAndTurnTowardTheNextBone) {
  RopeScript& rope = MakeRope(3, 3, 1);
  engine::Transform& a = Point({1, 2, 3});
  engine::Transform& c = Point({1, 2, 7});
  rope.SetFollowPoint(0, &a);
  rope.SetFollowPoint(2, &c);
  Step();
  EXPECT_EQ(rope.bones[0]->position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(rope.bones[1]->position(), glm::vec3(0, 0, 0.5f)) << "an unbound bone stays where it is";
  EXPECT_EQ(rope.bones[2]->position(), glm::vec3(1, 2, 7));
  const glm::vec3 toNext = glm::normalize(rope.bones[1]->position() - rope.bones[0]->position());
  EXPECT_NEAR(glm::dot(rope.bones[0]->forward(), toNext), 1.0f, 1e-5f);
  EXPECT_NEAR(std::abs(glm::dot(rope.bones[2]->rotation(), rope.bones[1]->rotation())), 1.0f, 1e-5f)
      << "the last bone carries on in its neighbour's direction";
  EXPECT_NEAR(glm::dot(rope.bones[1]->up(), {0, 1, 0}) > 0.0f, 1.0f, 0.0f) << "world up is the up hint";

  // A destroyed slot counts as none: the bone stays.
  engine::Destroy(c.gameObject());
  Step();
  a.SetPosition({5, 5, 5});
  Step();
  EXPECT_EQ(rope.bones[0]->position(), glm::vec3(5, 5, 5));
  EXPECT_EQ(rope.bones[2]->position(), glm::vec3(1, 2, 7));
}

// Each bone turns the way Transform::LookAt would turn it toward the next bone, whichever way the
// rope runs: forward, back along the trail, sideways, steeply or straight up and down.
TEST_F(RopeScriptTest, BonesTurnAsLookAtTurnsThemInEveryDirection) {
  const glm::vec3 directions[] = {{0, 0, 1},     {0, 0, -1}, {1, 0, 0},  {-1, 0, 0},      {0.3f, 0.2f, -1},
                                  {-2, 1, 0.5f}, {0, 1, 0},  {0, -1, 0}, {0.001f, -1, 0}, {-0.5f, -0.5f, -0.001f}};
  for (const glm::vec3& d : directions) {
    RopeScript& rope = MakeRope(2, 2, 1);
    rope.gameObject().transform().SetPosition({1, 2, 3});
    rope.gameObject().transform().SetEulerAngles({10, 70, -20});
    rope.SetFollowPoint(0, &Point({0, 1, 0}));
    rope.SetFollowPoint(1, &Point(glm::vec3(0, 1, 0) + d));
    Step();
    engine::Transform& reference = engine::GameObject::Create("Reference").transform();
    reference.SetPosition({0, 1, 0});
    reference.LookAt(glm::vec3(0, 1, 0) + d);
    EXPECT_NEAR(std::abs(glm::dot(rope.bones[0]->rotation(), reference.rotation())), 1.0f, 1e-5f)
        << d.x << ", " << d.y << ", " << d.z;
    EXPECT_NEAR(glm::distance(rope.bones[0]->position(), glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
  }
}

TEST_F(RopeScriptTest, ASingleBoneIsNeverTurned) {
  RopeScript& rope = MakeRope(1, 1, 1);
  rope.SetFollowPoint(0, &Point({3, 0, 0}));
  Step(2);
  EXPECT_EQ(rope.bones[0]->rotation(), glm::quat(1, 0, 0, 0));
}

// A bone list shorter than the mesh's bone array: the rope reports it once, naming itself, and
// drives the bones it has; binding a bone it does not list does nothing.
TEST_F(RopeScriptTest, AShortBoneListIsReportedAndOnlyItsBonesFollow) {
  engine::LogCapture log;
  RopeScript& rope = MakeRope(4, 2, 1);
  EXPECT_EQ(log.Count("'Rope'"), 1) << log.Text();
  EXPECT_EQ(rope.BonesCount(), 4);
  for (int i = 0; i < 4; ++i) rope.SetFollowPoint(i, &Point({static_cast<float>(i), 1, 0}));
  Step();
  EXPECT_EQ(rope.bones[1]->position(), glm::vec3(1, 1, 0));
  EXPECT_EQ(rope.meshRenderer->bones[3]->position(), glm::vec3(0, 0, 1.5f));
}

TEST_F(RopeScriptTest, InstantScaleUpSetsEveryBoneToOneAtOnce) {
  RopeScript& rope = MakeRope(3, 3, 1);
  for (auto& bone : rope.bones) bone->SetLocalScale(glm::vec3(0.2f));
  rope.BonesScaleUp(true, 5.0f);
  for (auto& bone : rope.bones) EXPECT_EQ(bone->localScale(), glm::vec3(1.0f));
  Step(400);
  for (auto& bone : rope.bones) EXPECT_EQ(bone->localScale(), glm::vec3(1.0f)) << "no wave was started";
}

// The bounce runs down the rope: bone k starts k × the pause after bone 0, which starts after
// the delay; each peaks at the bounce scale after one half and is back at 1 after the second.
TEST_F(RopeScriptTest, TheBounceRunsDownTheBonesAsAWave) {
  RopeScript& rope = MakeRope(3, 3, 1);
  rope.boneCreateScaleTime = 0.5f;
  rope.boneCreateScaleNextBoneTime = 0.5f;
  rope.BonesScaleUp(false, 0.25f);
  double started[3] = {-1, -1, -1}, settled[3] = {-1, -1, -1};
  float peak[3] = {1, 1, 1};
  for (int frame = 1; frame <= 240; ++frame) {
    Step();
    const double now = frame * kFrame;
    for (int i = 0; i < 3; ++i) {
      const float s = Scale(rope, i);
      peak[i] = std::max(peak[i], s);
      if (started[i] < 0 && s > 1.0f) started[i] = now;
      if (started[i] >= 0 && settled[i] < 0 && s == 1.0f) settled[i] = now;
    }
  }
  const double slack = 2.5 * kFrame;  // a wait ends, then the tween moves on the next frame
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(started[i], 0.25 + 0.5 * i, slack) << "bone " << i;
    EXPECT_NEAR(peak[i], 1.3f, 0.005f) << "bone " << i;
    EXPECT_NEAR(settled[i], started[i] + 1.0, slack) << "bone " << i;
  }
}

}  // namespace
