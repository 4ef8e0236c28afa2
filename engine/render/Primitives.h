#pragma once
// Mesh generators for the basic shapes, centred on the origin, and the shared built-in meshes.

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Mesh.h"

namespace engine {

enum class PrimitiveType {
  Cube,      ///< 1 × 1 × 1
  Sphere,    ///< diameter 1
  Cylinder,  ///< diameter 1, height 2 along y
  Capsule,   ///< diameter 1, height 2 along y (caps included)
  Plane,     ///< 10 × 10 on the x-z plane, facing +y
  Quad,      ///< 1 × 1 on the x-y plane, facing -z (towards a camera looking along +z)
};

/// The shared mesh of a basic shape, made on first use. Do not edit it; edit a copy.
std::shared_ptr<Mesh> PrimitiveMesh(PrimitiveType type);

std::shared_ptr<Mesh> CreateBoxMesh(const glm::vec3& size);
/// segments around the y axis (at least 3), rings from pole to pole (at least 2).
std::shared_ptr<Mesh> CreateSphereMesh(float radius, int segments, int rings);
std::shared_ptr<Mesh> CreateCylinderMesh(float radius, float height, int segments);
/// height includes both caps; it is at least the diameter.
std::shared_ptr<Mesh> CreateCapsuleMesh(float radius, float height, int segments, int capRings);
/// size on x and z; cells per side (at least 1).
std::shared_ptr<Mesh> CreatePlaneMesh(const glm::vec2& size, int cells);
std::shared_ptr<Mesh> CreateQuadMesh(const glm::vec2& size);

}  // namespace engine
