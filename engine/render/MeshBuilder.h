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

  std::shared_ptr<Mesh> Build(std::string name);

  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<std::uint32_t> indices;
};

}  // namespace engine
