#pragma once
// Renderer: what makes an object visible: a material and whether it casts and receives shadows.
// MeshRenderer draws a mesh at its object's placement; SkinnedMeshRenderer bends a skinned mesh
// along a list of bone transforms. Objects whose layer a camera's culling mask leaves out are
// not drawn by that camera.

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class Renderer : public Component {
 public:
  /// Shared with every renderer that holds the same material; null draws nothing.
  std::shared_ptr<Material> material;
  bool castShadows = true;
  bool receiveShadows = true;

  /// The mesh this renderer draws, or null.
  virtual const std::shared_ptr<Mesh>& drawnMesh() const = 0;
  /// An axis-aligned box in world space that holds everything drawn.
  virtual Bounds worldBounds() const = 0;

  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;
  ~Renderer() override;

  /// Engine-only: a problem with this renderer has been logged; do not repeat it every frame.
  bool problemLoggedInternal = false;
};

class MeshRenderer final : public Renderer {
 public:
  std::shared_ptr<Mesh> mesh;

  const std::shared_ptr<Mesh>& drawnMesh() const override { return mesh; }
  Bounds worldBounds() const override;
  void Fields(FieldVisitor& f) override;
};

}  // namespace engine
