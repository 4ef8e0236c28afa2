#pragma once
// Mesh: triangles with per-vertex positions, normals and texture coordinates, optionally skinned
// to bones (weights plus the bind poses). Meshes are shared assets (std::shared_ptr<Mesh>): many
// renderers may draw one mesh. Every edit bumps version(), which the GPU copy follows.
//
// Winding: a triangle faces the side from which its corners run clockwise (left-handed world),
// so cross(b - a, c - a) points out of its front.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct Ribbon;

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};  ///< half the size along each axis

  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  /// The axis-aligned box around this one after the given transform.
  Bounds Transformed(const glm::mat4& m) const;
  static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
    return {(min + max) * 0.5f, (max - min) * 0.5f};
  }
};

/// Up to four bones per vertex; unused slots have weight 0. Weights sum to 1.
struct BoneWeight {
  std::array<std::uint16_t, 4> bones{0, 0, 0, 0};
  glm::vec4 weights{1.0f, 0.0f, 0.0f, 0.0f};
};

class Mesh {
 public:
  std::string name;

  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  const std::vector<glm::vec3>& normals() const { return normals_; }
  const std::vector<glm::vec2>& uv() const { return uv_; }
  const std::vector<std::uint32_t>& triangles() const { return triangles_; }
  const std::vector<BoneWeight>& boneWeights() const { return boneWeights_; }
  /// Per bone: the inverse of the bone's placement in mesh space when the mesh was bound.
  const std::vector<glm::mat4>& bindposes() const { return bindposes_; }

  void SetVertices(std::vector<glm::vec3> vertices);
  void SetNormals(std::vector<glm::vec3> normals);
  void SetUV(std::vector<glm::vec2> uv);
  /// Three indices per triangle, into the vertex list.
  void SetTriangles(std::vector<std::uint32_t> triangles);
  /// Coarser versions of the shape over the same vertices, most detailed first; drawn instead of
  /// the triangles when the object looks small on screen (RenderPipelineAsset::lodScreenSizes).
  void SetLodTriangles(std::vector<std::vector<std::uint32_t>> levels);
  /// Level 0 is triangles(); levels past the last coarse one give the coarsest.
  const std::vector<std::uint32_t>& LodTriangles(int level) const;
  /// 1 + the number of coarse levels.
  int lodCount() const { return 1 + static_cast<int>(lodTriangles_.size()); }
  /// A strip along the shape's centre line that far detail levels and shadows draw instead of
  /// the triangles (see Ribbon.h); null for most meshes.
  void SetRibbon(std::shared_ptr<const Ribbon> ribbon);
  const Ribbon* ribbon() const { return ribbon_.get(); }
  void SetBoneWeights(std::vector<BoneWeight> weights);
  void SetBindposes(std::vector<glm::mat4> bindposes);
  /// Smooth normals from the triangles (area weighted).
  void RecalculateNormals();
  /// Bounds from the vertices; the setters keep them current.
  const Bounds& bounds() const { return bounds_; }

  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  bool isSkinned() const { return !bindposes_.empty(); }
  std::uint64_t version() const { return version_; }

  /// Empty when the mesh can be drawn; otherwise what is wrong with it (sizes that disagree,
  /// indices or bones out of range). Drawing skips invalid meshes.
  std::string Problem() const;

  /// For skinned meshes: how far any vertex lies from the bones it follows most, in mesh units;
  /// bounds around the bones grown by this hold the skinned mesh.
  float skinReach() const { return skinReach_; }

 private:
  void Changed();
  /// Empty when every weighted bone of the list has a bind pose.
  std::string BoneProblem(const std::vector<BoneWeight>& weights, const std::string& what) const;

  std::vector<glm::vec3> vertices_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec2> uv_;
  std::vector<std::uint32_t> triangles_;
  std::vector<std::vector<std::uint32_t>> lodTriangles_;
  std::shared_ptr<const Ribbon> ribbon_;
  std::vector<BoneWeight> boneWeights_;
  std::vector<glm::mat4> bindposes_;
  Bounds bounds_;
  float skinReach_ = 0.0f;
  std::uint64_t version_ = 0;
};

}  // namespace engine
