#pragma once
// MeshBuilder: collects vertices and triangles for the mesh generators. Triangles are given with
// the side they face, and the builder orders their corners to match the winding rule of Mesh.

#include <memory>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

class MeshBuilder {
 public:
  /// Adds a vertex and returns its index.
  std::uint32_t Vertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv);
  /// Adds the triangle (a, b, c) facing the mean of its corners' normals.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  /// Adds the quad a-b-c-d (corners in order around it) as two triangles.
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
  /// Quads between rings of sides + 1 vertices each (given by their first vertex), over every
  /// ringStep-th ring (the last always) and every sideStep-th side (the seam always).
  void RingBands(const std::vector<std::uint32_t>& rings, int sides, int ringStep = 1, int sideStep = 1);
  /// Triangles from centre to a ring of sides + 1 vertices, over every sideStep-th side.
  void RingFan(std::uint32_t centre, std::uint32_t ring, int sides, int sideStep = 1);
  /// Takes the triangles added since `mark` (an earlier indices.size()) out of the builder: how
  /// the generators make the triangle list of a coarser level over the same vertices.
  std::vector<std::uint32_t> TakeTrianglesSince(std::size_t mark);

  std::shared_ptr<Mesh> Build(std::string name);

  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<std::uint32_t> indices;
};

}  // namespace engine
