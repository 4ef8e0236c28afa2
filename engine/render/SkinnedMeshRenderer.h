#pragma once
// SkinnedMeshRenderer: draws a skinned mesh bent by bone transforms. Bone i of the list moves
// the vertices weighted to bone i of the mesh: a vertex lands where its bind-pose position,
// carried by the bone from its bind placement to its current world placement, ends up (blended
// over its weights). A missing or destroyed bone counts as sitting at the renderer's own
// placement. Skinning runs on the CPU, once per frame, for renderers some camera or shadow sees.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer final : public Renderer {
 public:
  std::shared_ptr<Mesh> mesh;
  std::vector<Ref<Transform>> bones;

  const std::shared_ptr<Mesh>& drawnMesh() const override { return mesh; }
  /// Around the bones, grown by how far the mesh reaches from them.
  Bounds worldBounds() const override;
  void Fields(FieldVisitor& f) override;
};

}  // namespace engine
