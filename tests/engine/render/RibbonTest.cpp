// Ribbons: strips along a tube's centre line turned to whoever looks at them.

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/Ribbon.h"

namespace {

using engine::PackedVertex;
using engine::Ribbon;
using engine::RibbonFacing;

// A straight line of `points` points along +z, one unit apart, each following its own bone.
Ribbon Line(int points, float radius) {
  Ribbon ribbon;
  ribbon.radius = radius;
  for (int i = 0; i < points; ++i) {
    engine::BoneWeight w;
    // Only the bone's index is set; the weights keep their defaults.
    w.bones[0] = static_cast<std::uint16_t>(i);
    // The last value is the point's v along the line, from 0 to 1: with six points, point 2 gets 2
    // / 5 = 0.4. The division needs at least two points.
    ribbon.points.push_back({{0.0f, 0.0f, static_cast<float>(i)}, w, static_cast<float>(i) / (points - 1)});
  }
  return ribbon;
}

// The vertex and index buffers of one finished strip.
struct Built {
  std::vector<PackedVertex> vertices;
  std::vector<std::uint32_t> triangles;
};

// Counts, fills and connects one strip. The count comes first because BuildRibbon writes through a
// bare pointer, and all three calls must get the same strip options or the sizes disagree. The
// skin needs a matrix for every bone that the points name.
Built Build(const Ribbon& ribbon, const std::vector<glm::mat4>& skin, const RibbonFacing& facing,
            engine::RibbonStrip strip = {}) {
  Built built;
  built.vertices.resize(engine::RibbonVertexCount(ribbon, strip));
  engine::BuildRibbon(ribbon, strip, skin.data(), facing, built.vertices.data());
  engine::AppendRibbonTriangles(ribbon, strip, 0, built.triangles);
  return built;
}

// The unit vector from a place to the viewer: it differs from point to point for an eye, but is
// the same everywhere for a light's direction.
glm::vec3 ToViewer(const RibbonFacing& facing, const glm::vec3& at) {
  return glm::normalize(facing.towardsPoint ? facing.point - at : facing.direction);
}

TEST(RibbonTest, TheStripIsTheTubesWidthAcrossTheLineOfSightFacesTheViewerAndEndsRound) {
  const Ribbon ribbon = Line(6, 0.25f);
  const std::vector<glm::mat4> skin(6, glm::mat4(1.0f));
  struct Case {
    const char* name;
    RibbonFacing facing;
  };
  const Case cases[] = {
      {"an eye above", {true, {0.0f, 10.0f, 2.5f}, {}}},
      {"an eye to the side and behind", {true, {-6.0f, 1.0f, -8.0f}, {}}},
      {"a light shining down at a slant", {false, {}, glm::normalize(glm::vec3(0.3f, 1.0f, -0.5f))}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Uses every point and adds the round ends.
    const Built built = Build(ribbon, skin, c.facing, {1, true});
    // A pair of vertices for each of the six points, then three for each end: 12 + 6 = 18.
    ASSERT_EQ(built.vertices.size(), 2u * 6u + 6u);
    for (std::size_t i = 0; i < ribbon.points.size(); ++i) {
      const PackedVertex& a = built.vertices[2 * i];
      const PackedVertex& b = built.vertices[2 * i + 1];
      const glm::vec3 centre = ribbon.points[i].position;
      // Twice the radius of 0.25.
      EXPECT_NEAR(glm::length(a.position - b.position), 0.5f, 1e-4f) << "point " << i;
      EXPECT_NEAR(glm::length((a.position + b.position) * 0.5f - centre), 0.0f, 1e-5f);
      const glm::vec3 across = glm::normalize(a.position - b.position);
      EXPECT_NEAR(glm::dot(across, ToViewer(c.facing, centre)), 0.0f, 1e-4f) << "seen at full width";
      EXPECT_NEAR(across.z, 0.0f, 1e-4f) << "across the line";
      // Normals lean out to the edges and towards the viewer, as a tube's do there.
      EXPECT_GT(glm::dot(a.normal, across), 0.5f);
      EXPECT_LT(glm::dot(b.normal, across), -0.5f);
      EXPECT_GT(glm::dot(a.normal, ToViewer(c.facing, centre)), 0.1f);
      EXPECT_NEAR(a.uv.y, ribbon.points[i].v, 1e-6f);
    }
    // Each end: a half-disc of the tube's radius beyond the last point.
    for (int end = 0; end < 2; ++end) {
      // End 0 is the first point and end 1 the last, which has index 5.
      const glm::vec3 tip = ribbon.points[end == 0 ? 0 : 5].position;
      for (int k = 0; k < 3; ++k) {
        // The end vertices follow the 12 of the strip: 12 to 14 for the first end, 15 to 17 for
        // the second.
        const glm::vec3 p = built.vertices[12 + 3 * end + k].position;
        EXPECT_NEAR(glm::length(p - tip), 0.25f, 1e-4f);
        // The first end bulges towards -z and the second towards +z, hence the swapped difference.
        EXPECT_GT(end == 0 ? tip.z - p.z : p.z - tip.z, 0.1f) << "beyond the end";
      }
    }
    // Five quads between six points take 6 indices each, and each end takes three triangles: 30 +
    // 18 = 48.
    ASSERT_EQ(built.triangles.size(), 5u * 6u + 2u * 9u);
    for (std::size_t t = 0; t < built.triangles.size(); t += 3) {
      const glm::vec3 p0 = built.vertices[built.triangles[t]].position;
      const glm::vec3 p1 = built.vertices[built.triangles[t + 1]].position;
      const glm::vec3 p2 = built.vertices[built.triangles[t + 2]].position;
      // The winding rule of meshes: cross(b - a, c - a) points out of the front.
      EXPECT_GT(glm::dot(glm::cross(p1 - p0, p2 - p0), ToViewer(c.facing, (p0 + p1 + p2) / 3.0f)), 0.0f)
          << "triangle " << t / 3;
    }
  }
}

TEST(RibbonTest, ItFollowsItsBonesAndTheirScale) {
  const Ribbon ribbon = Line(4, 0.25f);
  std::vector<glm::mat4> skin;
  for (int i = 0; i < 4; ++i) {
    // Bone i moves its point up by i and, for the last one, doubles its size: a bone bouncing.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, static_cast<float>(i), 0.0f));
    // Scales about the point's own place at z = 3 by moving it to the origin and back. Scaling
    // alone would also push the point out to z = 6.
    if (i == 3)
      m = glm::scale(glm::translate(m, glm::vec3(0, 0, 3)), glm::vec3(2.0f)) *
          glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -3));
    skin.push_back(m);
  }
  const Built built = Build(ribbon, skin, {true, {10.0f, 0.0f, 1.5f}, {}});
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 mid = (built.vertices[2 * i].position + built.vertices[2 * i + 1].position) * 0.5f;
    // Bone i lifts its point from (0, 0, i) to (0, i, i), and the doubled size must not shift the
    // last one.
    EXPECT_NEAR(glm::length(mid - glm::vec3(0, i, i)), 0.0f, 1e-4f) << "point " << i;
  }
  // Vertices 2 and 3 belong to point 1, which keeps its size; 6 and 7 belong to point 3, whose
  // bone doubles the width from 0.5 to 1.
  EXPECT_NEAR(glm::length(built.vertices[2].position - built.vertices[3].position), 0.5f, 1e-4f);
  EXPECT_NEAR(glm::length(built.vertices[6].position - built.vertices[7].position), 1.0f, 1e-4f);
}

TEST(RibbonTest, ACoarseStripSkipsPointsButKeepsBothEnds) {
  const Ribbon ribbon = Line(6, 0.25f);
  const std::vector<glm::mat4> skin(6, glm::mat4(1.0f));
  const RibbonFacing above{true, {0.0f, 10.0f, 2.5f}, {}};
  // Step 2 visits 0, 2 and 4 and then adds the last point, 5. Step 9 is longer than the whole line
  // and still leaves both ends.
  const struct {
    int step;
    std::vector<float> z;  ///< of the strip's points
  } cases[] = {{1, {0, 1, 2, 3, 4, 5}}, {2, {0, 2, 4, 5}}, {4, {0, 4, 5}}, {5, {0, 5}}, {9, {0, 5}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    const Built built = Build(ribbon, skin, above, {c.step, false});
    // Without round ends there are only the pairs, and 6 indices for each gap: step 2 keeps four
    // points, so 8 vertices and 18 indices.
    ASSERT_EQ(built.vertices.size(), 2 * c.z.size());
    EXPECT_EQ(built.triangles.size(), 6 * (c.z.size() - 1));
    for (std::size_t i = 0; i < c.z.size(); ++i) {
      EXPECT_NEAR(built.vertices[2 * i].position.z, c.z[i], 1e-5f);
      // Each kept point has the v it had in the full line, so a texture does not slide when the
      // strip gets coarser.
      EXPECT_NEAR(built.vertices[2 * i].uv.y, c.z[i] / 5.0f, 1e-5f);
    }
  }
}

// When the line and the view are parallel their cross product is zero, and normalising that would
// give NaN, so the strip needs another sideways direction.
TEST(RibbonTest, SeenStraightAlongTheLineItKeepsAWidthAndNoNaN) {
  const Ribbon ribbon = Line(5, 0.2f);
  const std::vector<glm::mat4> skin(5, glm::mat4(1.0f));
  // The eye sits on the line's axis; the light shines exactly along it.
  for (const RibbonFacing& facing :
       {RibbonFacing{true, {0.0f, 0.0f, -5.0f}, {}}, RibbonFacing{false, {}, {0.0f, 0.0f, 1.0f}}}) {
    const Built built = Build(ribbon, skin, facing);
    for (std::size_t i = 0; i < ribbon.points.size(); ++i) {
      const glm::vec3 a = built.vertices[2 * i].position;
      const glm::vec3 b = built.vertices[2 * i + 1].position;
      // NaN survives addition, so one test of the sum covers all six coordinates.
      ASSERT_FALSE(std::isnan(a.x + a.y + a.z + b.x + b.y + b.z));
      EXPECT_NEAR(glm::length(a - b), 0.4f, 1e-4f);
      EXPECT_FALSE(std::isnan(glm::length(built.vertices[2 * i].normal)));
    }
  }
}

}  // namespace
