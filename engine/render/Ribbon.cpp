#include "engine/render/Ribbon.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace engine {
namespace {

// How far the edge normals lean towards the viewer: 0 would light the strip like two flat
// walls, large values like a flat card. This leaves the edges darker, as a tube's are.
constexpr float kNormalLean = 0.6f;

glm::mat4 Blend(const BoneWeight& w, const glm::mat4* skin) {
  glm::mat4 m = skin[w.bones[0]] * w.weights[0];
  for (int k = 1; k < 4; ++k) {
    if (w.weights[k] != 0.0f) m += skin[w.bones[static_cast<std::size_t>(k)]] * w.weights[k];
  }
  return m;
}

// Any unit vector at right angles to v (v unit length).
glm::vec3 Perpendicular(const glm::vec3& v) {
  const glm::vec3 other = std::abs(v.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  return glm::normalize(glm::cross(v, other));
}

// The index of the ribbon point at position i of a strip over every step-th point.
std::size_t PointOf(const Ribbon& ribbon, std::size_t i, std::size_t step) {
  return std::min(i * step, ribbon.points.size() - 1);
}

std::size_t StripPoints(const Ribbon& ribbon, const RibbonStrip& strip) {
  if (ribbon.points.empty()) return 0;
  const auto s = static_cast<std::size_t>(std::max(strip.step, 1));
  return (ribbon.points.size() - 1 + s - 1) / s + 1;
}

constexpr std::size_t kEndVertices = 3;  // on the half-disc between the strip's two edge vertices

bool HasEnds(const Ribbon& ribbon, const RibbonStrip& strip) { return strip.roundEnds && ribbon.points.size() > 1; }

}  // namespace

std::size_t RibbonVertexCount(const Ribbon& ribbon, const RibbonStrip& strip) {
  return 2 * StripPoints(ribbon, strip) + (HasEnds(ribbon, strip) ? 2 * kEndVertices : 0);
}

void BuildRibbon(const Ribbon& ribbon, const RibbonStrip& strip, const glm::mat4* skin, const RibbonFacing& facing,
                 PackedVertex* out) {
  const std::size_t n = StripPoints(ribbon, strip);
  if (n == 0) return;
  const auto stride = static_cast<std::size_t>(std::max(strip.step, 1));
  // Centres first, in the even slots: the direction of the line at a point needs its neighbours.
  for (std::size_t i = 0; i < n; ++i) {
    const RibbonPoint& point = ribbon.points[PointOf(ribbon, i, stride)];
    out[2 * i].position = glm::vec3(Blend(point.weight, skin) * glm::vec4(point.position, 1.0f));
  }
  glm::vec3 behind = out[0].position;
  glm::vec3 previousSide(0.0f);
  PackedVertex* ends = out + 2 * n;
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec3 centre = out[2 * i].position;
    const glm::vec3 ahead = i + 1 < n ? out[2 * (i + 1)].position : centre;
    glm::vec3 along = ahead - behind;
    behind = centre;
    const float alongLength = glm::length(along);
    along = alongLength > 1e-6f ? along / alongLength : glm::vec3(0, 0, 1);
    glm::vec3 toViewer = facing.towardsPoint ? facing.point - centre : facing.direction;
    const float viewerLength = glm::length(toViewer);
    toViewer = viewerLength > 1e-6f ? toViewer / viewerLength : -along;
    glm::vec3 side = glm::cross(along, toViewer);
    const float sideLength = glm::length(side);
    if (sideLength > 1e-4f) {
      side /= sideLength;
    } else {
      // Seen straight along the line: keep the neighbour's width direction.
      side = previousSide != glm::vec3(0.0f) ? previousSide : Perpendicular(along);
    }
    previousSide = side;
    const glm::vec3 front = glm::cross(side, along);  // across the line, towards the viewer
    const RibbonPoint& point = ribbon.points[PointOf(ribbon, i, stride)];
    const glm::mat4 m = Blend(point.weight, skin);
    const float halfWidth = ribbon.radius * 0.5f * (glm::length(glm::vec3(m[0])) + glm::length(glm::vec3(m[1])));
    // Vertex 2i lies on the side of cross(along, toViewer), 2i + 1 opposite.
    auto edge = [&](const glm::vec3& outwards, float u) -> PackedVertex {
      return {centre + outwards * halfWidth, glm::normalize(outwards + front * kNormalLean), {u, point.v}};
    };
    out[2 * i] = edge(side, 1.0f);
    out[2 * i + 1] = edge(-side, 0.0f);
    if (HasEnds(ribbon, strip) && (i == 0 || i + 1 == n)) {
      // The half-disc beyond the end, from the first edge vertex round to the second.
      const glm::vec3 beyond = i == 0 ? -along : along;
      for (std::size_t k = 0; k < kEndVertices; ++k) {
        const float angle = glm::radians(45.0f * static_cast<float>(k + 1));
        *ends++ = edge(side * std::cos(angle) + beyond * std::sin(angle), 0.5f + 0.5f * std::cos(angle));
      }
    }
  }
}

void AppendRibbonTriangles(const Ribbon& ribbon, const RibbonStrip& strip, std::uint32_t base,
                           std::vector<std::uint32_t>& out) {
  const std::size_t n = StripPoints(ribbon, strip);
  // These corners run clockwise as the viewer sees them.
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const auto a = static_cast<std::uint32_t>(base + 2 * i);
    out.insert(out.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
  }
  if (!HasEnds(ribbon, strip)) return;
  // Fans from the end's first edge vertex over its half-disc to the second edge vertex; the
  // start's half-disc lies behind the line, so it turns the other way round.
  const auto first = static_cast<std::uint32_t>(base + 2 * n);
  for (int end = 0; end < 2; ++end) {
    const auto edgeA = static_cast<std::uint32_t>(base + (end == 0 ? 0 : 2 * (n - 1)));
    const std::uint32_t arc = first + static_cast<std::uint32_t>(end * kEndVertices);
    const std::uint32_t ring[] = {arc, arc + 1, arc + 2, edgeA + 1};
    for (int k = 0; k < 3; ++k) {
      if (end == 0) {
        out.insert(out.end(), {edgeA, ring[k + 1], ring[k]});
      } else {
        out.insert(out.end(), {edgeA, ring[k], ring[k + 1]});
      }
    }
  }
}

}  // namespace engine
