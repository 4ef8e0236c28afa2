/*
 * Builds a tube along +z, from z = 0, that bends with a chain of evenly spaced bones. Rings of
 * vertices come first, then optional caps, each vertex with its bone weights. The triangle lists
 * of all detail levels index this one set of vertices. A ribbon along the centre line is filled
 * with the same weights, and is attached only when the description asks for it.
 */
#include "engine/render/TubeMesh.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"
#include "engine/render/Ribbon.h"

namespace engine {
namespace {

struct TubeLayout {
  int sides;
  std::vector<std::uint32_t> rings;      ///< first vertex of each ring (sides + 1 vertices)
  std::vector<std::uint32_t> capCentre;  ///< per cap
  std::vector<std::uint32_t> capRing;    ///< per cap, first of sides + 1 vertices
};

// Triangles over the layout's vertices using every sideStep-th side and ringStep-th ring (the
// last ring always), so coarse levels reuse the detailed level's vertices.
std::vector<std::uint32_t> TubeTriangles(MeshBuilder& b, const TubeLayout& t, int sideStep, int ringStep) {
  const std::size_t mark = b.indices.size();
  b.RingBands(t.rings, t.sides, ringStep, sideStep);
  for (std::size_t cap = 0; cap < t.capCentre.size(); ++cap)
    b.RingFan(t.capCentre[cap], t.capRing[cap], t.sides, sideStep);
  return b.TakeTrianglesSince(mark);
}

}  // namespace

std::shared_ptr<Mesh> CreateTubeMesh(const TubeMeshDesc& desc) {
  const int bones = std::max(desc.boneCount, 1);
  const int sides = std::max(desc.sides, 3);
  const int ringsPerBone = std::max(desc.ringsPerBone, 1);
  const float spacing = desc.boneSpacing;
  // A single bone still gets a tube one spacing long.
  const int segments = std::max(bones - 1, 1) * ringsPerBone;
  const float length = static_cast<float>(std::max(bones - 1, 1)) * spacing;

  MeshBuilder b;
  std::vector<BoneWeight> weights;
  auto weightAt = [&](float z) {
    BoneWeight w;
    if (bones == 1 || spacing <= 0.0f) return w;
    const float t = std::clamp(z / spacing, 0.0f, static_cast<float>(bones - 1));
    // Stopping at bones - 2 keeps i + 1 a valid bone at the far end. With 3 bones 2 apart, z = 3
    // gives t = 1.5, half each to bones 1 and 2; z = 4 gives i = 1 and f = 1, all to bone 2.
    const int i = std::min(static_cast<int>(t), bones - 2);
    const float f = t - static_cast<float>(i);
    w.bones = {static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i + 1), 0, 0};
    w.weights = {1.0f - f, f, 0.0f, 0.0f};
    return w;
  };

  TubeLayout layout{sides, {}, {}, {}};
  auto ribbon = std::make_shared<Ribbon>();
  ribbon->radius = desc.radius;
  ribbon->fromLevel = std::max(desc.ribbonFromLevel, 0);
  for (int r = 0; r <= segments; ++r) {
    const float v = static_cast<float>(r) / segments;
    const float z = v * length;
    ribbon->points.push_back({glm::vec3(0, 0, z), weightAt(z), v});
    layout.rings.push_back(static_cast<std::uint32_t>(b.positions.size()));
    // One vertex more than there are sides: the last repeats the first one's position with u = 1,
    // so the texture does not run backwards across the seam.
    for (int s = 0; s <= sides; ++s) {
      const float u = static_cast<float>(s) / sides;
      const float angle = u * glm::two_pi<float>();
      const glm::vec3 dir(std::sin(angle), std::cos(angle), 0.0f);
      b.Vertex(dir * desc.radius + glm::vec3(0, 0, z), dir, {u, v});
      // Weights are matched to vertices by index, so each Vertex call needs exactly one push here
      // and in the caps.
      weights.push_back(weightAt(z));
    }
  }
  if (desc.caps) {
    for (const float end : {0.0f, length}) {
      const glm::vec3 n(0, 0, end == 0.0f ? -1.0f : 1.0f);
      const BoneWeight w = weightAt(end);
      // Caps have their own vertices because their normals point along the axis, while the wall's
      // point outwards.
      layout.capCentre.push_back(b.Vertex({0, 0, end}, n, {0.5f, 0.5f}));
      weights.push_back(w);
      layout.capRing.push_back(static_cast<std::uint32_t>(b.positions.size()));
      for (int s = 0; s <= sides; ++s) {
        const float angle = static_cast<float>(s) / sides * glm::two_pi<float>();
        const glm::vec2 d(std::sin(angle), std::cos(angle));
        b.Vertex(glm::vec3(d * desc.radius, end), n, d * 0.5f + 0.5f);
        weights.push_back(w);
      }
    }
  }

  b.indices = TubeTriangles(b, layout, 1, 1);
  std::vector<std::vector<std::uint32_t>> levels;
  int sideStep = 1;
  for (int level = 1; level <= desc.detailLevels; ++level) {
    // Halve the sides while a closed tube remains; always halve the rings.
    if (sides % (sideStep * 2) == 0 && sides / (sideStep * 2) >= 3) sideStep *= 2;
    levels.push_back(TubeTriangles(b, layout, sideStep, 1 << level));
  }

  std::vector<glm::mat4> bindposes;
  bindposes.reserve(static_cast<std::size_t>(bones));
  for (int i = 0; i < bones; ++i) {
    // Bone i rests at z = i * spacing, and its bind pose is the inverse of that placement.
    bindposes.push_back(glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -static_cast<float>(i) * spacing)));
  }
  std::shared_ptr<Mesh> mesh = b.Build("Tube");
  mesh->SetLodTriangles(std::move(levels));
  mesh->SetBoneWeights(std::move(weights));
  mesh->SetBindposes(std::move(bindposes));
  if (desc.ribbon) mesh->SetRibbon(std::move(ribbon));
  return mesh;
}

}  // namespace engine
