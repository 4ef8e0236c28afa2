/*
 * Stores mesh data and keeps what is derived from it current. Each setter replaces one array and
 * ends in Changed, which raises the version and recomputes the bounds and skin reach. Arrays may
 * disagree while a mesh is being filled, so the setters accept anything and Problem checks the
 * whole afterwards.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/render/Ribbon.h"

namespace engine {

// The absolute matrix columns, scaled by the extents, add up to the furthest reach on each axis
// without visiting eight corners. A quarter turn about z takes extents (1, 2, 3) to (2, 1, 3).
Bounds Bounds::Transformed(const glm::mat4& m) const {
  const glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
  glm::vec3 e(0.0f);
  for (int axis = 0; axis < 3; ++axis) {
    e += glm::abs(glm::vec3(m[axis])) * extents[axis];
  }
  return {c, e};
}

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
  vertices_ = std::move(vertices);
  Changed();
}
void Mesh::SetNormals(std::vector<glm::vec3> normals) {
  normals_ = std::move(normals);
  Changed();
}
void Mesh::SetUV(std::vector<glm::vec2> uv) {
  uv_ = std::move(uv);
  Changed();
}
void Mesh::SetTriangles(std::vector<std::uint32_t> triangles) {
  triangles_ = std::move(triangles);
  Changed();
}
void Mesh::SetLodTriangles(std::vector<std::vector<std::uint32_t>> levels) {
  lodTriangles_ = std::move(levels);
  Changed();
}

const std::vector<std::uint32_t>& Mesh::LodTriangles(int level) const {
  if (level <= 0 || lodTriangles_.empty()) return triangles_;
  // Coarse level 1 is stored at index 0. With two coarse levels, level 5 is capped to 2 and reads
  // index 1.
  return lodTriangles_[static_cast<std::size_t>(std::min(level, static_cast<int>(lodTriangles_.size()))) - 1];
}

void Mesh::SetRibbon(std::shared_ptr<const Ribbon> ribbon) {
  ribbon_ = std::move(ribbon);
  Changed();
}

void Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
  boneWeights_ = std::move(weights);
  Changed();
}
void Mesh::SetBindposes(std::vector<glm::mat4> bindposes) {
  bindposes_ = std::move(bindposes);
  Changed();
}

void Mesh::RecalculateNormals() {
  std::vector<glm::vec3> normals(vertices_.size(), glm::vec3(0.0f));
  // Indices left over after the last whole triangle are ignored.
  for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    const std::uint32_t a = triangles_[t];
    const std::uint32_t b = triangles_[t + 1];
    const std::uint32_t c = triangles_[t + 2];
    // This may run before Problem has checked the mesh, so triangles with indices out of range are
    // skipped.
    if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
    // Left unnormalised: its length is twice the triangle's area, which gives larger triangles
    // more weight in the sum.
    const glm::vec3 n = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (glm::vec3& n : normals) {
    const float len = glm::length(n);
    // A vertex without triangles, or whose normals cancel out, gets straight up instead of a
    // division by zero.
    n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
  }
  SetNormals(std::move(normals));
}

std::string Mesh::BoneProblem(const std::vector<BoneWeight>& weights, const std::string& what) const {
  for (const BoneWeight& w : weights) {
    for (int k = 0; k < 4; ++k) {
      // Slots without weight are ignored, so their bone index may be anything.
      if (w.weights[k] > 0.0f && w.bones[static_cast<std::size_t>(k)] >= bindposes_.size()) {
        return what + " follows bone " + std::to_string(w.bones[static_cast<std::size_t>(k)]) + " of " +
               std::to_string(bindposes_.size());
      }
    }
  }
  return {};
}

// Returns the first problem found. Level 0 goes through the same loop as the coarse levels, since
// LodTriangles(0) is the main list.
std::string Mesh::Problem() const {
  const std::size_t n = vertices_.size();
  for (int level = 0; level < lodCount(); ++level) {
    const std::vector<std::uint32_t>& list = LodTriangles(level);
    const std::string which = level == 0 ? "triangle list" : "triangle list of detail level " + std::to_string(level);
    if (list.size() % 3 != 0) return "the " + which + " is not a multiple of 3";
    for (std::uint32_t index : list) {
      if (index >= n)
        return "index " + std::to_string(index) + " of the " + which + " is past the " + std::to_string(n) +
               " vertices";
    }
  }
  if (normals_.size() != n)
    return "it has " + std::to_string(normals_.size()) + " normals for " + std::to_string(n) + " vertices";
  if (!uv_.empty() && uv_.size() != n)
    return "it has " + std::to_string(uv_.size()) + " texture coordinates for " + std::to_string(n) + " vertices";
  if (isSkinned()) {
    if (boneWeights_.size() != n)
      return "it has " + std::to_string(boneWeights_.size()) + " bone weights for " + std::to_string(n) + " vertices";
    const std::string problem = BoneProblem(boneWeights_, "a vertex");
    if (!problem.empty()) return problem;
  }
  if (ribbon_) {
    // Ribbon points carry bone weights, which mean nothing without bind poses.
    if (!isSkinned()) return "it has a ribbon but no bind poses";
    std::vector<BoneWeight> weights;
    for (const RibbonPoint& point : ribbon_->points) weights.push_back(point.weight);
    return BoneProblem(weights, "a ribbon point");
  }
  return {};
}

// Walks all vertices on every call, so filling a mesh through several setters repeats the work.
void Mesh::Changed() {
  ++version_;
  if (vertices_.empty()) {
    bounds_ = {};
  } else {
    glm::vec3 lo = vertices_.front();
    glm::vec3 hi = lo;
    for (const glm::vec3& v : vertices_) {
      lo = glm::min(lo, v);
      hi = glm::max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
  }
  skinReach_ = 0.0f;
  // The reach stays 0 until there are bind poses and one weight per vertex, whichever setter comes
  // last.
  if (isSkinned() && boneWeights_.size() == vertices_.size()) {
    // A bone's origin in mesh space is where its bind pose maps to zero.
    std::vector<glm::vec3> origins;
    origins.reserve(bindposes_.size());
    // The inverse of a bind pose places the bone in mesh space; its fourth column is the bone's
    // origin.
    for (const glm::mat4& bindpose : bindposes_) origins.push_back(glm::vec3(glm::inverse(bindpose)[3]));
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
      const BoneWeight& w = boneWeights_[i];
      // On equal weights the lower slot wins.
      int strongest = 0;
      for (int k = 1; k < 4; ++k) {
        if (w.weights[k] > w.weights[strongest]) strongest = k;
      }
      const std::uint16_t bone = w.bones[static_cast<std::size_t>(strongest)];
      // Changed also runs on meshes that Problem would reject, so a bone without a bind pose is
      // passed over.
      if (bone >= origins.size()) continue;
      skinReach_ = std::max(skinReach_, glm::length(vertices_[i] - origins[bone]));
    }
  }
}

}  // namespace engine
