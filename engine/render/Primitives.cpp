#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "engine/render/MeshBuilder.h"

namespace engine {
namespace {

// A ring of vertices around the y axis at height y with the given radius; normals from the
// profile direction (radial part nr, vertical part ny). Returns the index of the first vertex.
std::uint32_t Ring(MeshBuilder& b, int segments, float radius, float y, float nr, float ny, float v) {
  const std::uint32_t first = static_cast<std::uint32_t>(b.positions.size());
  for (int s = 0; s <= segments; ++s) {
    const float u = static_cast<float>(s) / segments;
    const float angle = u * glm::two_pi<float>();
    const glm::vec3 dir(std::sin(angle), 0.0f, std::cos(angle));
    b.Vertex(dir * radius + glm::vec3(0, y, 0), glm::normalize(dir * nr + glm::vec3(0, ny, 0)), {u, v});
  }
  return first;
}

void Band(MeshBuilder& b, std::uint32_t lower, std::uint32_t upper, int segments) {
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
    b.Quad(lower + s, lower + s + 1, upper + s + 1, upper + s);
  }
}

void Disc(MeshBuilder& b, int segments, float radius, float y, float facing) {
  const std::uint32_t centre = b.Vertex({0, y, 0}, {0, facing, 0}, {0.5f, 0.5f});
  const std::uint32_t first = static_cast<std::uint32_t>(b.positions.size());
  for (int s = 0; s <= segments; ++s) {
    const float angle = static_cast<float>(s) / segments * glm::two_pi<float>();
    const glm::vec2 d(std::sin(angle), std::cos(angle));
    b.Vertex({d.x * radius, y, d.y * radius}, {0, facing, 0}, d * 0.5f + 0.5f);
  }
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) b.Triangle(centre, first + s, first + s + 1);
}

// Rings of a sphere-like profile from latitude lat0 to lat1 (radians, -pi/2 at the bottom),
// centred at height yCentre.
std::uint32_t LatitudeBands(MeshBuilder& b, int segments, int rings, float radius, float yCentre, float lat0,
                            float lat1, float v0, float v1, std::uint32_t previous, bool hasPrevious) {
  std::uint32_t last = previous;
  for (int r = 0; r <= rings; ++r) {
    if (hasPrevious && r == 0) continue;
    const float t = static_cast<float>(r) / rings;
    const float lat = lat0 + (lat1 - lat0) * t;
    const float nr = std::cos(lat);
    const float ny = std::sin(lat);
    const std::uint32_t ring = Ring(b, segments, radius * nr, yCentre + radius * ny, nr, ny, v0 + (v1 - v0) * t);
    if (r > 0 || hasPrevious) Band(b, last, ring, segments);
    last = ring;
  }
  return last;
}

}  // namespace

std::shared_ptr<Mesh> CreateBoxMesh(const glm::vec3& size) {
  MeshBuilder b;
  const glm::vec3 h = size * 0.5f;
  // Each face: its normal and two axes spanning it.
  const glm::vec3 faces[6][3] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                                 {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                                 {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
  for (const auto& face : faces) {
    const glm::vec3 n = face[0];
    const glm::vec3 u = face[1];
    const glm::vec3 v = face[2];
    auto corner = [&](float su, float sv) {
      return b.Vertex((n + u * su + v * sv) * h, n, {su * 0.5f + 0.5f, sv * 0.5f + 0.5f});
    };
    b.Quad(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1));
  }
  return b.Build("Box");
}

std::shared_ptr<Mesh> CreateSphereMesh(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  MeshBuilder b;
  LatitudeBands(b, segments, rings, radius, 0.0f, -glm::half_pi<float>(), glm::half_pi<float>(), 0.0f, 1.0f, 0, false);
  return b.Build("Sphere");
}

std::shared_ptr<Mesh> CreateCylinderMesh(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  MeshBuilder b;
  const float h = height * 0.5f;
  Band(b, Ring(b, segments, radius, -h, 1, 0, 0), Ring(b, segments, radius, h, 1, 0, 1), segments);
  Disc(b, segments, radius, h, 1.0f);
  Disc(b, segments, radius, -h, -1.0f);
  return b.Build("Cylinder");
}

std::shared_ptr<Mesh> CreateCapsuleMesh(float radius, float height, int segments, int capRings) {
  segments = std::max(segments, 3);
  capRings = std::max(capRings, 1);
  height = std::max(height, radius * 2.0f);
  MeshBuilder b;
  const float half = height * 0.5f - radius;  // where the hemispheres' centres sit
  const float vSplit = radius / height;
  const std::uint32_t bottom =
      LatitudeBands(b, segments, capRings, radius, -half, -glm::half_pi<float>(), 0.0f, 0.0f, vSplit, 0, false);
  const std::uint32_t top = Ring(b, segments, radius, half, 1, 0, 1.0f - vSplit);
  Band(b, bottom, top, segments);
  LatitudeBands(b, segments, capRings, radius, half, 0.0f, glm::half_pi<float>(), 1.0f - vSplit, 1.0f, top, true);
  return b.Build("Capsule");
}

std::shared_ptr<Mesh> CreatePlaneMesh(const glm::vec2& size, int cells) {
  cells = std::max(cells, 1);
  MeshBuilder b;
  for (int z = 0; z <= cells; ++z) {
    for (int x = 0; x <= cells; ++x) {
      const glm::vec2 t(static_cast<float>(x) / cells, static_cast<float>(z) / cells);
      b.Vertex({(t.x - 0.5f) * size.x, 0.0f, (t.y - 0.5f) * size.y}, {0, 1, 0}, t);
    }
  }
  const auto row = static_cast<std::uint32_t>(cells + 1);
  for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(cells); ++z) {
    for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(cells); ++x) {
      const std::uint32_t i = z * row + x;
      b.Quad(i, i + 1, i + row + 1, i + row);
    }
  }
  return b.Build("Plane");
}

std::shared_ptr<Mesh> CreateQuadMesh(const glm::vec2& size) {
  MeshBuilder b;
  const glm::vec2 h = size * 0.5f;
  const glm::vec3 n(0, 0, -1);
  b.Quad(b.Vertex({-h.x, -h.y, 0}, n, {0, 0}), b.Vertex({h.x, -h.y, 0}, n, {1, 0}), b.Vertex({h.x, h.y, 0}, n, {1, 1}),
         b.Vertex({-h.x, h.y, 0}, n, {0, 1}));
  return b.Build("Quad");
}

std::shared_ptr<Mesh> PrimitiveMesh(PrimitiveType type) {
  static const std::shared_ptr<Mesh> meshes[] = {
      CreateBoxMesh(glm::vec3(1.0f)),       CreateSphereMesh(0.5f, 32, 16),        CreateCylinderMesh(0.5f, 2.0f, 32),
      CreateCapsuleMesh(0.5f, 2.0f, 32, 8), CreatePlaneMesh(glm::vec2(10.0f), 10), CreateQuadMesh(glm::vec2(1.0f))};
  return meshes[static_cast<int>(type)];
}

}  // namespace engine
