#pragma once
// CPU skinning: a skinned mesh's vertices carried into world space by its renderer's bones.

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Mesh.h"

namespace engine {

class SkinnedMeshRenderer;

/// One vertex as the GPU reads it (32 bytes).
struct PackedVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

/// One matrix per bind pose of the renderer's mesh: the bone's world placement times its bind
/// pose (see SkinnedMeshRenderer for missing bones). `out` is resized; nothing is allocated
/// once it has the capacity.
void ComputeSkinMatrices(const SkinnedMeshRenderer& renderer, std::vector<glm::mat4>& out);

/// Writes mesh.vertexCount() skinned vertices to out. The mesh must be valid (Mesh::Problem) and
/// skin must hold a matrix for each of its bind poses.
void SkinVertices(const Mesh& mesh, const glm::mat4* skin, PackedVertex* out);

}  // namespace engine
