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

// A round shape about the y axis: runs of rings joined by bands, and flat discs. Its coarser
// detail levels use every second (fourth) ring of each run and side, over the same vertices.
struct RoundShape {
  int segments = 3;
  std::vector<std::vector<std::uint32_t>> runs;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> discs;  ///< centre, first vertex of its ring

  void Triangles(MeshBuilder& b, int step) const {
    for (const auto& run : runs) b.RingBands(run, segments, step, step);
    for (const auto& [centre, ring] : discs) b.RingFan(centre, ring, segments, step);
  }

  std::shared_ptr<Mesh> Build(MeshBuilder& b, std::string name) const {
    Triangles(b, 1);
    std::vector<std::vector<std::uint32_t>> levels;
    // Coarser while the outline stays at least a hexagon.
    for (int step = 2; segments / step >= 6; step *= 2) {
      const std::size_t mark = b.indices.size();
      Triangles(b, step);
      levels.push_back(b.TakeTrianglesSince(mark));
    }
    std::shared_ptr<Mesh> mesh = b.Build(std::move(name));
    mesh->SetLodTriangles(std::move(levels));
    return mesh;
  }

  void Disc(MeshBuilder& b, float radius, float y, float facing) {
    const std::uint32_t centre = b.Vertex({0, y, 0}, {0, facing, 0}, {0.5f, 0.5f});
    const std::uint32_t first = static_cast<std::uint32_t>(b.positions.size());
    for (int s = 0; s <= segments; ++s) {
      const float angle = static_cast<float>(s) / segments * glm::two_pi<float>();
      const glm::vec2 d(std::sin(angle), std::cos(angle));
      b.Vertex({d.x * radius, y, d.y * radius}, {0, facing, 0}, d * 0.5f + 0.5f);
    }
    discs.emplace_back(centre, first);
  }

  // A run of rings of a sphere-like profile from latitude lat0 to lat1 (radians, -pi/2 at the
  // bottom), centred at height yCentre.
  void LatitudeRun(MeshBuilder& b, int rings, float radius, float yCentre, float lat0, float lat1, float v0, float v1) {
    std::vector<std::uint32_t>& run = runs.emplace_back();
    for (int r = 0; r <= rings; ++r) {
      const float t = static_cast<float>(r) / rings;
      const float lat = lat0 + (lat1 - lat0) * t;
      const float nr = std::cos(lat);
      const float ny = std::sin(lat);
      run.push_back(Ring(b, segments, radius * nr, yCentre + radius * ny, nr, ny, v0 + (v1 - v0) * t));
    }
  }
};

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
  MeshBuilder b;
  RoundShape shape;
  shape.segments = std::max(segments, 3);
  shape.LatitudeRun(b, std::max(rings, 2), radius, 0.0f, -glm::half_pi<float>(), glm::half_pi<float>(), 0.0f, 1.0f);
  return shape.Build(b, "Sphere");
}

std::shared_ptr<Mesh> CreateCylinderMesh(float radius, float height, int segments) {
  MeshBuilder b;
  RoundShape shape;
  shape.segments = std::max(segments, 3);
  const float h = height * 0.5f;
  shape.runs.push_back({Ring(b, shape.segments, radius, -h, 1, 0, 0), Ring(b, shape.segments, radius, h, 1, 0, 1)});
  shape.Disc(b, radius, h, 1.0f);
  shape.Disc(b, radius, -h, -1.0f);
  return shape.Build(b, "Cylinder");
}

std::shared_ptr<Mesh> CreateCapsuleMesh(float radius, float height, int segments, int capRings) {
  capRings = std::max(capRings, 1);
  height = std::max(height, radius * 2.0f);
  MeshBuilder b;
  RoundShape shape;
  shape.segments = std::max(segments, 3);
  const float half = height * 0.5f - radius;  // where the hemispheres' centres sit
  const float vSplit = radius / height;
  shape.LatitudeRun(b, capRings, radius, -half, -glm::half_pi<float>(), 0.0f, 0.0f, vSplit);
  shape.LatitudeRun(b, capRings, radius, half, 0.0f, glm::half_pi<float>(), 1.0f - vSplit, 1.0f);
  // The straight part between the hemispheres' equators.
  shape.runs.push_back({shape.runs[0].back(), shape.runs[1].front()});
  return shape.Build(b, "Capsule");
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
