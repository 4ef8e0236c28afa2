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

/// Which strip of a ribbon to build: over every step-th point (the last one always), with or
/// without a half-disc at each end, where the tube would show its round cap.
struct RibbonStrip {
  int step = 1;
  bool roundEnds = false;
};

/// The vertices of the strip: two per point it uses, then three per round end.
std::size_t RibbonVertexCount(const Ribbon& ribbon, const RibbonStrip& strip);

/// Writes the strip's vertices (RibbonVertexCount of them) into out, in world space: the centre
/// line carried by the skin matrices, widened across the line of sight. The strip keeps the
/// tube's thickness under bone scaling. skin must hold a matrix for each bone the points follow.
void BuildRibbon(const Ribbon& ribbon, const RibbonStrip& strip, const glm::mat4* skin, const RibbonFacing& facing,
                 PackedVertex* out);

/// Appends the strip's triangles over its vertices starting at `base`, wound to face the
/// viewpoint it was built for.
void AppendRibbonTriangles(const Ribbon& ribbon, const RibbonStrip& strip, std::uint32_t base,
                           std::vector<std::uint32_t>& out);

}  // namespace engine
