#pragma once
// Tube meshes skinned to a chain of bones: the shape of a rope. The chain runs along +z from
// bone 0 at the origin, one boneSpacing apart, every bone unrotated in the bind pose (its
// forward axis pointing at the next bone). Each ring of vertices follows the two bones it lies
// between, weighted by distance, so the tube bends smoothly where the chain bends.

#include <memory>

#include "engine/core/Field.h"
#include "engine/render/Mesh.h"

namespace engine {

struct TubeMeshDesc {
  int boneCount = 20;
  float boneSpacing = 0.25f;
  float radius = 0.2f;
  int sides = 8;         ///< vertices around a ring (at least 3)
  int ringsPerBone = 1;  ///< rings between neighbouring bones (at least 1)
  bool caps = true;      ///< close both ends
  /// Coarser levels of detail over the same vertices: each halves the rings and, while at least
  /// three remain, the sides.
  int detailLevels = 2;
  /// A camera-facing strip along the centre line (see Ribbon.h) for shadows and for the detail
  /// levels from ribbonFromLevel on (0: always; past detailLevels: shadows only).
  bool ribbon = true;
  int ribbonFromLevel = 1;

  void Fields(FieldVisitor& f) {
    f("boneCount", boneCount);
    f("boneSpacing", boneSpacing);
    f("radius", radius);
    f("sides", sides);
    f("ringsPerBone", ringsPerBone);
    f("caps", caps);
    f("detailLevels", detailLevels);
    f("ribbon", ribbon);
    f("ribbonFromLevel", ribbonFromLevel);
  }
};

std::shared_ptr<Mesh> CreateTubeMesh(const TubeMeshDesc& desc);

}  // namespace engine
