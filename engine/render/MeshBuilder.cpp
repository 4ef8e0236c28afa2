#include "engine/render/MeshBuilder.h"

#include <glm/geometric.hpp>

namespace engine {

std::uint32_t MeshBuilder::Vertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
  positions.push_back(position);
  normals.push_back(normal);
  uvs.push_back(uv);
  return static_cast<std::uint32_t>(positions.size() - 1);
}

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
