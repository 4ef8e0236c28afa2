#pragma once
// Ribbon: a flat strip along a tube's centre line that stands in for the tube where its sides
// would not show. Each frame it is turned to face a viewpoint (the main camera, or the light
// when it casts the tube's shadow); its normals bend across its width the way a round surface's
// do, so lighting still reads as a tube. Two vertices per centre-line point instead of a whole
// ring: a far rope costs a fraction of the triangles.

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/Skinning.h"

namespace engine {

struct RibbonPoint {
  glm::vec3 position{0.0f};  ///< on the centre line, in the mesh's bind pose
  BoneWeight weight;
  float v = 0.0f;  ///< texture coordinate along the tube
};

struct Ribbon {
  float radius = 0.0f;  ///< half the strip's width, in mesh units
  std::vector<RibbonPoint> points;
  /// The mesh's detail levels from this one on draw the ribbon; shadows always do.
  int fromLevel = 1;
};

/// What a ribbon turns to face: a point (a perspective camera's eye) or, when `towardsPoint` is
/// false, a direction (an orthographic camera's or a directional light's, pointing at the viewer).
struct RibbonFacing {
  bool towardsPoint = true;
  glm::vec3 point{0.0f};
  glm::vec3 direction{0.0f, 0.0f, -1.0f};
};

/// How many points a strip over every step-th point of the ribbon has (the last one always).
std::size_t RibbonStripPoints(const Ribbon& ribbon, int step);

/// Writes the strip over every step-th point (two vertices per point of it, see
/// RibbonStripPoints) into out, in world space: the centre line carried by the skin matrices,
/// widened across the line of sight. The strip keeps the tube's thickness under bone scaling.
/// skin must hold a matrix for each bone the points follow.
void BuildRibbon(const Ribbon& ribbon, const glm::mat4* skin, const RibbonFacing& facing, int step, PackedVertex* out);

/// Appends the triangles of a strip of `points` points whose vertices start at `base`, wound to
/// face the viewpoint it was built for.
void AppendRibbonTriangles(std::size_t points, std::uint32_t base, std::vector<std::uint32_t>& out);

}  // namespace engine
