#include <cmath>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "game/ropes/VisualsRope.h"
#include "tests/game/ropes/RopeBuilders.h"
#include "tests/support/WorldFixture.h"

namespace {

// A thrown copy of three weightless-by-gravity bodies, each joined to the one before, and the
// bones of a lost rope lying along a bent line.
class VisualsRopeTest : public testing_support::WorldFixture {
 protected:
  VisualsRopeTest() {
    world.AddSystem<engine::PhysicsSystem>();
    world.AddSystem<engine::TweenSystem>();
    engine::GameObject& root = engine::GameObject::Create("ThrownRope");
    copy = &root.AddComponent<VisualsRope>();
    copy->skinnedMeshRenderer = &root.AddComponent<engine::SkinnedMeshRenderer>();
    for (int i = 0; i < 3; ++i) {
      engine::GameObject& bone = engine::GameObject::Create("Bone", &root.transform());
      auto& body = bone.AddComponent<engine::Rigidbody>();
      body.SetUseGravity(false);
      if (i > 0) bone.AddComponent<engine::ConfigurableJoint>().SetConnectedBody(copy->bones.back().get());
      copy->bones.emplace_back(&body);
    }
    const glm::vec3 at[3] = {{0, 1, 0}, {0.2f, 1, -0.5f}, {0.5f, 1.1f, -1}};
    for (int i = 0; i < 3; ++i) {
      engine::Transform& t = engine::GameObject::Create("Source").transform();
      t.SetPosition(at[i]);
      t.SetEulerAngles({0, 30.0f * static_cast<float>(i), 0});
      source.emplace_back(&t);
    }
  }
  glm::vec3 Velocity(int bone) { return copy->bones[static_cast<std::size_t>(bone)]->velocity(); }

  VisualsRope* copy = nullptr;
  std::vector<engine::Ref<engine::Transform>> source;
};

// The copy starts in the lost rope's pose, tail end first, a little higher, in its colour.
TEST_F(VisualsRopeTest, StartsInTheLostRopesPoseReversedAndRaised) {
  const auto colour = rope_testing::Colour("lost");
  copy->Init(colour, source);
  EXPECT_EQ(copy->skinnedMeshRenderer->material, colour);
  for (int i = 0; i < 3; ++i) {
    const engine::Transform& bone = copy->bones[static_cast<std::size_t>(i)]->transform();
    const engine::Transform& from = *source[static_cast<std::size_t>(2 - i)];
    EXPECT_NEAR(glm::distance(bone.position(), from.position() + glm::vec3(0, 0.3f, 0)), 0.0f, 1e-5f) << i;
    EXPECT_NEAR(std::abs(glm::dot(bone.rotation(), from.rotation())), 1.0f, 1e-5f) << i;
  }
  // Each joint rests in the thrown pose, so the chain does not snap back to the template's.
  const auto* joint = copy->bones[1]->GetComponent<engine::ConfigurableJoint>();
  const engine::Transform& previous = copy->bones[0]->transform();
  EXPECT_NEAR(glm::distance(previous.TransformPoint(joint->connectedAnchor()), copy->bones[1]->transform().position()),
              0.0f, 1e-5f);
}

TEST_F(VisualsRopeTest, WithoutSpreadEveryBoneFliesStraightUpAtTheThrowForce) {
  copy->trowVectorXLimit = 0.0f;
  copy->forceRange = 0.0f;
  copy->Init(nullptr, source);
  Step();
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(Velocity(i).x, 0.0f, 1e-3f) << i;
    EXPECT_NEAR(glm::length(Velocity(i)), copy->throwForce, 0.05f) << i;
  }
}

// One direction for the whole copy, up and to one side within the limit; each bone's push
// differs by at most the spread.
TEST_F(VisualsRopeTest, OneSidewaysDirectionForAllBonesWithAPerBoneSpread) {
  copy->Init(nullptr, source);
  Step();
  const glm::vec3 direction = glm::normalize(Velocity(0));
  EXPECT_GT(direction.y, 0.0f);
  EXPECT_LE(std::abs(direction.x / direction.y), copy->trowVectorXLimit + 1e-3f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(glm::dot(glm::normalize(Velocity(i)), direction), 1.0f, 1e-3f) << i;
    EXPECT_GE(glm::length(Velocity(i)), copy->throwForce * 0.9f - 0.05f) << i;
    EXPECT_LE(glm::length(Velocity(i)), copy->throwForce * 1.1f + 0.05f) << i;
  }
}

TEST_F(VisualsRopeTest, AShorterSourceLeavesTheExtraBonesAlone) {
  source.pop_back();
  const glm::vec3 before = copy->bones[2]->transform().position();
  copy->Init(nullptr, source);
  EXPECT_EQ(copy->bones[2]->transform().position(), before);
  EXPECT_NEAR(glm::distance(copy->bones[0]->transform().position(), source[1]->position() + glm::vec3(0, 0.3f, 0)),
              0.0f, 1e-5f);
}

}  // namespace
