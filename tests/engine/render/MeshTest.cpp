// Generated meshes: sizes, faces that point outwards, broken meshes reported, detail levels, the
// ribbon of a tube.

#include <set>
#include <utility>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/render/Primitives.h"
#include "engine/render/Ribbon.h"
#include "engine/render/TubeMesh.h"

namespace {

using engine::Mesh;

// Builds meshes with the engine's generators and checks their geometry without drawing anything.
// Shapes() supplies meshes with their expected half sizes and facing, which the first test walks
// triangle by triangle; later tests edit copies of a quad or a tube and read the result back
// through Problem() and version(). OpenEdges() looks for holes in the detail levels by comparing
// edge positions. An empty string from Problem() marks a valid mesh, so the tests that walk
// triangle lists assert it before they index vertices.
struct Shape {
  const char* name;
  std::shared_ptr<Mesh> mesh;
  // Half the size along each axis, as the mesh's bounds report it.
  glm::vec3 extents;
  /// The point the faces look away from (the centre of a convex shape); for flat shapes, the
  /// direction they face.
  glm::vec3 inside;
  bool flat;
};

// The box of 2 x 3 x 4 therefore expects 1, 1.5 and 2. The tube's 5 bones, 1 apart, span 4 units
// from z = 0 to z = 4, which gives a half length of 2 and a centre at (0, 0, 2).
std::vector<Shape> Shapes() {
  using engine::PrimitiveType;
  engine::TubeMeshDesc tube;
  tube.boneCount = 5;
  tube.boneSpacing = 1.0f;
  tube.radius = 0.5f;
  return {
      {"cube", PrimitiveMesh(PrimitiveType::Cube), glm::vec3(0.5f), {0, 0, 0}, false},
      {"sphere", PrimitiveMesh(PrimitiveType::Sphere), glm::vec3(0.5f), {0, 0, 0}, false},
      {"cylinder", PrimitiveMesh(PrimitiveType::Cylinder), {0.5f, 1.0f, 0.5f}, {0, 0, 0}, false},
      {"capsule", PrimitiveMesh(PrimitiveType::Capsule), {0.5f, 1.0f, 0.5f}, {0, 0, 0}, false},
      {"box 2x3x4", engine::CreateBoxMesh({2, 3, 4}), {1.0f, 1.5f, 2.0f}, {0, 0, 0}, false},
      {"plane", PrimitiveMesh(PrimitiveType::Plane), {5.0f, 0.0f, 5.0f}, {0, 1, 0}, true},
      {"quad", PrimitiveMesh(PrimitiveType::Quad), {0.5f, 0.5f, 0.0f}, {0, 0, -1}, true},
      {"tube", engine::CreateTubeMesh(tube), {0.5f, 0.5f, 2.0f}, {0, 0, 2}, false},
  };
}

TEST(MeshTest, GeneratedShapesHaveTheirSizeAndFaceOutwards) {
  for (const Shape& shape : Shapes()) {
    SCOPED_TRACE(shape.name);
    const Mesh& mesh = *shape.mesh;
    ASSERT_EQ(mesh.Problem(), "");
    EXPECT_NEAR(mesh.bounds().extents.x, shape.extents.x, 1e-4f);
    EXPECT_NEAR(mesh.bounds().extents.y, shape.extents.y, 1e-4f);
    EXPECT_NEAR(mesh.bounds().extents.z, shape.extents.z, 1e-4f);

    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    int inward = 0;
    for (std::size_t i = 0; i < t.size(); i += 3) {
      const glm::vec3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
      // The order of the corners decides the direction of this cross product, so a triangle with
      // two indices swapped turns its sign around in the test below.
      const glm::vec3 front = glm::cross(b - a, c - a);
      // Two corners on one point give a zero vector, whose dot product of 0 would otherwise be
      // counted as inward.
      if (glm::length(front) < 1e-9f) continue;  // a sliver at a pole
      const glm::vec3 outward = shape.flat ? shape.inside : (a + b + c) / 3.0f - shape.inside;
      // A tube is convex only around its axis.
      const glm::vec3 away = shape.name == std::string("tube") && std::abs(front.z) < 1e-6f
                                 ? glm::vec3(outward.x, outward.y, 0.0f)
                                 : outward;
      // Zero counts as inward too: a face edge-on to the outward direction does not look away from
      // the centre.
      if (glm::dot(front, away) <= 0.0f) ++inward;
    }
    EXPECT_EQ(inward, 0) << "triangles whose front (clockwise side) faces inwards";

    for (std::size_t i = 0; i < v.size(); ++i) {
      EXPECT_NEAR(glm::length(mesh.normals()[i]), 1.0f, 1e-4f);
    }
  }
}

TEST(MeshTest, ProblemsNameWhatIsWrong) {
  auto valid = [] {
    // A new copy for each case, so that the damage of one edit cannot cause the message the next
    // case looks for.
    auto mesh = std::make_shared<Mesh>(*engine::CreateQuadMesh({1, 1}));
    return mesh;
  };
  struct Case {
    const char* expected;
    // A plain function pointer is enough because none of the lambdas captures anything.
    void (*edit)(Mesh&);
  };
  const Case cases[] = {
      {"multiple of 3",
       [](Mesh& m) {
         m.SetTriangles({0, 1});
       }},
      {"past the 4 vertices",
       [](Mesh& m) {
         // The quad's vertices are 0 to 3. Three indices keep the count valid, so only the 7 is
         // wrong.
         m.SetTriangles({0, 1, 7});
       }},
      {"normals for 4 vertices",
       [](Mesh& m) {
         m.SetNormals({{0, 0, -1}});
       }},
      {"texture coordinates",
       [](Mesh& m) {
         m.SetUV({{0, 0}});
       }},
      {"detail level 1",
       [](Mesh& m) {
         // The first list given here is level 1; the full triangle list is set separately and
         // stays valid.
         m.SetLodTriangles({{0, 1, 9}});
       }},
      {"bone weights for 4", [](Mesh& m) { m.SetBindposes({glm::mat4(1.0f)}); }},
      {"follows bone 3",
       [](Mesh& m) {
         m.SetBindposes({glm::mat4(1.0f)});
         // One weight per vertex, so that the count is right and only the bone index can be
         // reported. With one bind pose, bone 0 is the only one that exists.
         std::vector<engine::BoneWeight> w(4);
         w[2].bones[0] = 3;
         m.SetBoneWeights(w);
       }},
  };
  for (const Case& c : cases) {
    auto mesh = valid();
    ASSERT_EQ(mesh->Problem(), "");
    c.edit(*mesh);
    EXPECT_NE(mesh->Problem().find(c.expected), std::string::npos) << mesh->Problem();
  }
}

TEST(MeshTest, EveryEditChangesTheVersion) {
  Mesh mesh = *engine::CreateQuadMesh({1, 1});
  const auto before = mesh.version();
  // Setting the same vertices again must count as an edit: the version tells that a setter ran,
  // not that values differ.
  mesh.SetVertices(mesh.vertices());
  EXPECT_NE(mesh.version(), before);
  const auto afterVertices = mesh.version();
  mesh.RecalculateNormals();
  EXPECT_NE(mesh.version(), afterVertices);
  for (const glm::vec3& n : mesh.normals()) EXPECT_NEAR(n.z, -1.0f, 1e-5f) << "the quad faces -z";
}

// Seam vertices are doubled (for texture coordinates) and poles are rings of one point, so
// edges are compared by position.
int OpenEdges(const Mesh& mesh, const std::vector<std::uint32_t>& list) {
  // Edges keep the direction in which their triangle runs through them. In a closed surface with
  // consistent winding, the neighbour runs through the same edge the other way.
  std::multiset<std::pair<std::uint32_t, std::uint32_t>> edges;
  for (std::size_t i = 0; i < list.size(); i += 3) {
    // The remainder closes the triangle: corners 0-1, 1-2 and 2-0.
    for (int e = 0; e < 3; ++e) edges.insert({list[i + e], list[i + (e + 1) % 3]});
  }
  int open = 0;
  const auto& v = mesh.vertices();
  for (const auto& [a, b] : edges) {
    bool matched = false;
    for (const auto& [c, d] : edges) {
      // The partner of a to b starts where b lies and ends where a lies, whatever its indices are.
      // An edge between two vertices on one point matches itself, so the collapsed edges at a pole
      // are not open.
      if (glm::length(v[c] - v[b]) < 1e-5f && glm::length(v[d] - v[a]) < 1e-5f) matched = true;
    }
    if (!matched) ++open;
  }
  return open;
}

TEST(MeshTest, DetailLevelsAreClosedCoarserShapesOverTheSameVertices) {
  engine::TubeMeshDesc desc;
  desc.boneCount = 20;
  desc.sides = 8;
  using engine::PrimitiveType;
  const std::pair<const char*, std::shared_ptr<Mesh>> shapes[] = {
      {"tube", engine::CreateTubeMesh(desc)},
      {"sphere", PrimitiveMesh(PrimitiveType::Sphere)},
      {"cylinder", PrimitiveMesh(PrimitiveType::Cylinder)},
      {"capsule", PrimitiveMesh(PrimitiveType::Capsule)},
  };
  for (const auto& [name, mesh] : shapes) {
    SCOPED_TRACE(name);
    ASSERT_EQ(mesh->lodCount(), 3);
    ASSERT_EQ(mesh->Problem(), "");
    // Starts with the full mesh and then moves down, so each level must be smaller than the one
    // before it, not just smaller than the full mesh.
    std::size_t previous = mesh->triangles().size();
    for (int level = 1; level < mesh->lodCount(); ++level) {
      SCOPED_TRACE(level);
      const auto& list = mesh->LodTriangles(level);
      EXPECT_LT(list.size(), previous);
      previous = list.size();
      EXPECT_EQ(OpenEdges(*mesh, list), 0) << "every edge shared by two triangles, in opposite directions";
    }
    // Comparing addresses shows that the very same list is returned, not an equal copy.
    EXPECT_EQ(&mesh->LodTriangles(9), &mesh->LodTriangles(2)) << "past the last level: the coarsest";
  }
}

TEST(MeshTest, ATubesRibbonRunsThroughItsRingCentresWithTheirWeights) {
  engine::TubeMeshDesc desc;
  desc.boneCount = 6;
  desc.boneSpacing = 0.5f;
  desc.ringsPerBone = 2;
  desc.radius = 0.3f;
  desc.sides = 6;
  desc.ribbonFromLevel = 2;
  const std::shared_ptr<Mesh> tube = engine::CreateTubeMesh(desc);
  const engine::Ribbon* ribbon = tube->ribbon();
  ASSERT_NE(ribbon, nullptr);
  EXPECT_EQ(ribbon->fromLevel, 2);
  EXPECT_FLOAT_EQ(ribbon->radius, 0.3f);
  // 6 bones have 5 gaps of 2 rings each, plus the ring that ends the tube: 5 * 2 + 1 = 11.
  ASSERT_EQ(ribbon->points.size(), 11u) << "one point per ring";
  // The seam vertex is stored twice, so 6 sides take 7 vertices and ring i starts at vertex 7 * i.
  const int ringSize = desc.sides + 1;
  for (std::size_t i = 0; i < ribbon->points.size(); ++i) {
    SCOPED_TRACE(i);
    const engine::RibbonPoint& point = ribbon->points[i];
    // The ring's centre is the mean of its vertices (the seam one counted once).
    glm::vec3 centre(0.0f);
    for (int s = 0; s < desc.sides; ++s) centre += tube->vertices()[i * ringSize + static_cast<std::size_t>(s)];
    centre /= static_cast<float>(desc.sides);
    EXPECT_NEAR(glm::length(point.position - centre), 0.0f, 1e-5f);
    // The ring's first vertex stands for the whole ring.
    const engine::BoneWeight& ring = tube->boneWeights()[i * ringSize];
    EXPECT_EQ(point.weight.bones, ring.bones);
    EXPECT_EQ(point.weight.weights, ring.weights);
  }
  EXPECT_FLOAT_EQ(ribbon->points.back().v, 1.0f);

  desc.ribbon = false;
  EXPECT_EQ(engine::CreateTubeMesh(desc)->ribbon(), nullptr);

  // A ribbon point following a bone the mesh does not have is a broken mesh.
  auto broken = std::make_shared<engine::Ribbon>(*ribbon);
  // The tube has bones 0 to 5. The edit is made on a copied ribbon, since the original belongs to
  // the tube.
  broken->points[3].weight.bones[1] = 40;
  Mesh copy = *tube;
  copy.SetRibbon(broken);
  EXPECT_NE(copy.Problem().find("a ribbon point follows bone 40"), std::string::npos) << copy.Problem();
}

}  // namespace
