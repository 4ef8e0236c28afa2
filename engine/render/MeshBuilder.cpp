/*
 * Collects vertex attributes in parallel arrays and triangles as indices into them, then hands
 * both to a Mesh. Quad, RingBands and RingFan all end in Triangle, which settles the winding, so
 * callers need not care in which direction they list corners. The vertices have to be added first,
 * because Triangle reads their positions and normals.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace engine {

std::uint32_t MeshBuilder::Vertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
  positions.push_back(position);
  normals.push_back(normal);
  uvs.push_back(uv);
  return static_cast<std::uint32_t>(positions.size() - 1);
}

// The cross product gives the side the order a, b, c faces; if it points against the summed
// normals, b and c change places. With corners (0,0,0), (1,0,0), (0,1,0) it is +z, so normals of
// -z store a, c, b. A triangle without area gives 0 and is stored as given.
void MeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const glm::vec3 facing = normals[a] + normals[b] + normals[c];
  const glm::vec3 front = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
  if (glm::dot(front, facing) < 0.0f) std::swap(b, c);
  indices.insert(indices.end(), {a, b, c});
}

void MeshBuilder::Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  Triangle(a, b, c);
  Triangle(a, c, d);
}

void MeshBuilder::RingBands(const std::vector<std::uint32_t>& rings, int sides, int ringStep, int sideStep) {
  // One ring has no band, and for an empty list size() - 1 below would wrap round.
  if (rings.size() < 2) return;
  // A step of 0 would keep the loops from ever advancing.
  ringStep = std::max(ringStep, 1);
  sideStep = std::max(sideStep, 1);
  const std::size_t last = rings.size() - 1;
  for (std::size_t lower = 0; lower < last;) {
    // Clamping makes the last band shorter instead of dropping it: 4 rings with ringStep 2 give
    // bands 0-2 and 2-3.
    const std::size_t upper = std::min(lower + static_cast<std::size_t>(ringStep), last);
    for (int s = 0; s < sides; s += sideStep) {
      const auto a = static_cast<std::uint32_t>(s);
      // Sides are clamped likewise: 10 sides with sideStep 4 give 0-4, 4-8 and 8-10, where vertex
      // 10 is the ring's closing one.
      const auto c = static_cast<std::uint32_t>(std::min(s + sideStep, sides));
      Quad(rings[lower] + a, rings[lower] + c, rings[upper] + c, rings[upper] + a);
    }
    lower = upper;
  }
}

void MeshBuilder::RingFan(std::uint32_t centre, std::uint32_t ring, int sides, int sideStep) {
  sideStep = std::max(sideStep, 1);
  for (int s = 0; s < sides; s += sideStep) {
    Triangle(centre, ring + static_cast<std::uint32_t>(s),
             ring + static_cast<std::uint32_t>(std::min(s + sideStep, sides)));
  }
}

// Only indices are cut back; the vertices stay for other levels to share. mark must not exceed
// indices.size().
std::vector<std::uint32_t> MeshBuilder::TakeTrianglesSince(std::size_t mark) {
  std::vector<std::uint32_t> taken(indices.begin() + static_cast<std::ptrdiff_t>(mark), indices.end());
  indices.resize(mark);
  return taken;
}

// The arrays are given away by std::move, so take out coarser levels first and do not count on the
// builder's contents afterwards.
std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = std::move(name);
  mesh->SetVertices(std::move(positions));
  mesh->SetNormals(std::move(normals));
  mesh->SetUV(std::move(uvs));
  mesh->SetTriangles(std::move(indices));
  return mesh;
}

}  // namespace engine
