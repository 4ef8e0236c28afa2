#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/registry/EngineComponents.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "game/effects/AutoDestroy.h"
#include "game/registry/GameComponents.h"
#include "game/ropes/RopeScript.h"
#include "game/ropes/VisualsRope.h"
#include "tests/support/WorldFixture.h"

namespace {

class RopeContentTest : public testing_support::WorldFixture {
 protected:
  RopeContentTest() {
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    engine::LoadLayerNames();
  }
};

// The shipped rope and its thrown copy load cleanly and agree with each other: one listed bone
// per mesh bone, every colour present, and a physics bone for every rope bone.
TEST_F(RopeContentTest, TheRopeAndItsThrownCopyLoadAndMatch) {
  engine::LogCapture log;
  engine::GameObject* ropeRoot = engine::Templates::Find("rope");
  engine::GameObject* thrownRoot = engine::Templates::Find("thrown_rope");
  ASSERT_NE(ropeRoot, nullptr);
  ASSERT_NE(thrownRoot, nullptr);
  EXPECT_FALSE(log.Contains("", engine::LogLevel::Error)) << log.Text();

  const RopeScript* rope = ropeRoot->GetComponent<RopeScript>();
  ASSERT_NE(rope, nullptr);
  EXPECT_EQ(rope->BonesCount(), 20);
  EXPECT_EQ(static_cast<int>(rope->bones.size()), rope->BonesCount());
  ASSERT_GE(rope->materialData.size(), 8u);
  for (const auto& m : rope->materialData) EXPECT_NE(m.Material, nullptr);

  const VisualsRope* thrown = thrownRoot->GetComponent<VisualsRope>();
  ASSERT_NE(thrown, nullptr);
  EXPECT_EQ(thrown->bones.size(), rope->bones.size());
  for (const auto& body : thrown->bones) EXPECT_NE(body.get(), nullptr);
  EXPECT_EQ(thrown->skinnedMeshRenderer->bones.size(), rope->bones.size());
  EXPECT_NE(thrownRoot->GetComponent<AutoDestroy>(), nullptr) << "thrown copies must go by themselves";
}

}  // namespace
