// CPU skinning of a tube along a chain of bones, and the bounds culling relies on.

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Skinning.h"
#include "engine/render/TubeMesh.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::GameObject;
using engine::PackedVertex;

class SkinningTest : public testing_support::WorldFixture {
 protected:
  static constexpr int kBones = 6;
  static constexpr float kSpacing = 1.0f;

  void SetUp() override {
    engine::TubeMeshDesc desc;
    desc.boneCount = kBones;
    desc.boneSpacing = kSpacing;
    desc.radius = 0.2f;
    desc.ringsPerBone = 2;
    GameObject& rope = GameObject::Create("Rope");
    rope.transform().SetPosition({10, 0, 0});
    renderer = &rope.AddComponent<engine::SkinnedMeshRenderer>();
    renderer->mesh = engine::CreateTubeMesh(desc);
    // The chain as the mesh was bound, moved as a whole to the rope's placement.
    for (int i = 0; i < kBones; ++i) {
      GameObject& bone = GameObject::Create("Bone", &rope.transform());
      bone.transform().SetLocalPosition({0, 0, i * kSpacing});
      renderer->bones.emplace_back(&bone.transform());
    }
  }

  std::vector<PackedVertex> Skin() const {
    std::vector<glm::mat4> matrices;
    engine::ComputeSkinMatrices(*renderer, matrices);
    std::vector<PackedVertex> out(static_cast<std::size_t>(renderer->mesh->vertexCount()));
    engine::SkinVertices(*renderer->mesh, matrices.data(), out.data());
    return out;
  }

  engine::Transform& Bone(int i) const { return *renderer->bones[static_cast<std::size_t>(i)].get(); }

  engine::SkinnedMeshRenderer* renderer = nullptr;
};

TEST_F(SkinningTest, TubeWeightsFollowTheTwoNearestBones) {
  const engine::Mesh& mesh = *renderer->mesh;
  ASSERT_EQ(mesh.bindposes().size(), static_cast<std::size_t>(kBones));
  for (int i = 0; i < mesh.vertexCount(); ++i) {
    const engine::BoneWeight& w = mesh.boneWeights()[static_cast<std::size_t>(i)];
    EXPECT_NEAR(w.weights.x + w.weights.y + w.weights.z + w.weights.w, 1.0f, 1e-5f);
    const float z = mesh.vertices()[static_cast<std::size_t>(i)].z;
    // The vertex lies between its two bones and leans to the nearer one.
    EXPECT_LE(w.bones[0] * kSpacing, z + 1e-4f);
    if (w.weights.y > 0.0f) {
      EXPECT_GE(w.bones[1] * kSpacing, z - 1e-4f);
    }
  }
}

TEST_F(SkinningTest, BonesInTheirBindPlacementGiveTheMeshWhereTheRopeStands) {
  const std::vector<PackedVertex> skinned = Skin();
  const engine::Mesh& mesh = *renderer->mesh;
  for (std::size_t i = 0; i < skinned.size(); ++i) {
    const glm::vec3 expected = mesh.vertices()[i] + glm::vec3(10, 0, 0);
    EXPECT_NEAR(glm::length(skinned[i].position - expected), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(skinned[i].normal - mesh.normals()[i]), 0.0f, 1e-4f);
  }
}

TEST_F(SkinningTest, ABentChainCarriesTheTailAndLeavesTheHead) {
  // Bend the chain into a quarter circle turning right (+x), each bone facing the next.
  for (int i = 0; i < kBones; ++i) {
    const float angle = glm::half_pi<float>() * i / (kBones - 1);
    Bone(i).SetPosition(glm::vec3(10, 0, 0) + glm::vec3(1.0f - std::cos(angle), 0.0f, std::sin(angle)) * 3.0f);
  }
  for (int i = 0; i + 1 < kBones; ++i) Bone(i).LookAt(Bone(i + 1));
  Bone(kBones - 1).SetRotation(Bone(kBones - 2).rotation());

  const std::vector<PackedVertex> skinned = Skin();
  const engine::Mesh& mesh = *renderer->mesh;
  for (std::size_t i = 0; i < skinned.size(); ++i) {
    const engine::BoneWeight& w = mesh.boneWeights()[i];
    const int bone = w.weights.x >= w.weights.y ? w.bones[0] : w.bones[1];
    const float fromOwnBone = glm::length(skinned[i].position - Bone(bone).position());
    // Every vertex stays within the tube radius plus half a bone of the bone it follows most.
    EXPECT_LT(fromOwnBone, 0.2f + kSpacing * 0.5f + 1e-3f) << "vertex " << i;
  }
  // The last ring sits around the last bone, which moved 3 units to the right.
  const glm::vec3 tail = skinned[static_cast<std::size_t>(mesh.vertexCount() - 1)].position;
  EXPECT_NEAR(glm::length(tail - Bone(kBones - 1).position()), 0.2f, 1e-3f) << "a vertex of the end cap";
  EXPECT_GT(tail.x, 12.5f);
}

TEST_F(SkinningTest, BoundsHoldEverySkinnedVertexWhateverTheBonesDo) {
  for (int i = 0; i < kBones; ++i) {
    Bone(i).SetPosition({10.0f + std::sin(i * 1.3f) * 2.0f, std::cos(i * 0.7f), i * 0.8f});
    Bone(i).SetEulerAngles({i * 40.0f, i * 65.0f, i * 15.0f});
    Bone(i).SetLocalScale(glm::vec3(1.0f + 0.1f * i));
  }
  const engine::Bounds bounds = renderer->worldBounds();
  for (const PackedVertex& v : Skin()) {
    const glm::vec3 d = glm::abs(v.position - bounds.center);
    EXPECT_LE(d.x, bounds.extents.x + 1e-4f);
    EXPECT_LE(d.y, bounds.extents.y + 1e-4f);
    EXPECT_LE(d.z, bounds.extents.z + 1e-4f);
  }
}

TEST_F(SkinningTest, AMissingBoneCountsAsSittingAtTheRenderer) {
  engine::Destroy(Bone(kBones - 1).gameObject());
  Step();
  ASSERT_EQ(renderer->bones.back().get(), nullptr);
  const std::vector<PackedVertex> skinned = Skin();
  const engine::Mesh& mesh = *renderer->mesh;
  // The last ring follows only the last bone: it collapses around the rope's own origin.
  const glm::vec3 last = skinned[static_cast<std::size_t>(mesh.vertexCount() - 1)].position;
  EXPECT_NEAR(glm::length(last - renderer->transform().position()), 0.2f, 1e-3f);
  const engine::Bounds bounds = renderer->worldBounds();
  EXPECT_LE(glm::length(glm::max(glm::abs(last - bounds.center) - bounds.extents, glm::vec3(0.0f))), 1e-4f);
}

}  // namespace
