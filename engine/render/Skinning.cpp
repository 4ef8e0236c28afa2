/*
 * Skins a mesh on the CPU in two steps. ComputeSkinMatrices fills one matrix per bind pose, and
 * SkinVertices then blends up to four of them per vertex and writes world-space positions and unit
 * normals.
 */
#include "engine/render/Skinning.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

void ComputeSkinMatrices(const SkinnedMeshRenderer& renderer, std::vector<glm::mat4>& out) {
  const Mesh& mesh = *renderer.mesh;
  const std::vector<glm::mat4>& bindposes = mesh.bindposes();
  out.resize(bindposes.size());
  const glm::mat4& fallback = renderer.transform().localToWorldMatrix();
  for (std::size_t i = 0; i < bindposes.size(); ++i) {
    // A bone list shorter than the bind poses is treated like a dead reference, so every bind pose
    // gets a matrix.
    const Transform* bone = i < renderer.bones.size() ? renderer.bones[i].get() : nullptr;
    out[i] = (bone ? bone->localToWorldMatrix() : fallback) * bindposes[i];
  }
}

void SkinVertices(const Mesh& mesh, const glm::mat4* skin, PackedVertex* out) {
  const std::vector<glm::vec3>& positions = mesh.vertices();
  const std::vector<glm::vec3>& normals = mesh.normals();
  const std::vector<glm::vec2>& uv = mesh.uv();
  const std::vector<BoneWeight>& weights = mesh.boneWeights();
  const bool hasUv = !uv.empty();
  const std::size_t n = positions.size();
  glm::mat4 m(1.0f);
  const BoneWeight* blended = nullptr;
  for (std::size_t i = 0; i < n; ++i) {
    const BoneWeight& w = weights[i];
    // Neighbouring vertices often share their weights (a ring of a tube): blend once for them.
    if (!blended || w.bones != blended->bones || w.weights != blended->weights) {
      // The first weight starts the sum even when it is zero; the other three are skipped at zero.
      m = skin[w.bones[0]] * w.weights[0];
      for (int k = 1; k < 4; ++k) {
        if (w.weights[k] != 0.0f) m += skin[w.bones[static_cast<std::size_t>(k)]] * w.weights[k];
      }
      blended = &w;
    }
    PackedVertex& v = out[i];
    v.position = glm::vec3(m * glm::vec4(positions[i], 1.0f));
    const glm::vec3 normal = glm::mat3(m) * normals[i];
    const float length = glm::length(normal);
    // Dividing by the length removes the bones' scale. A normal squashed to almost nothing keeps
    // its bind-pose value, which avoids a division by zero.
    v.normal = length > 1e-12f ? normal / length : normals[i];
    v.uv = hasUv ? uv[i] : glm::vec2(0.0f);
  }
}

}  // namespace engine
