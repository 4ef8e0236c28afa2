/*
 * Bounds a bone-driven mesh without visiting its vertices: a box around the bone positions, grown
 * by the mesh's reach times the largest scale found on an axis.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

#include <glm/common.hpp>

namespace engine {

Bounds SkinnedMeshRenderer::worldBounds() const {
  glm::vec3 lo(0.0f);
  glm::vec3 hi(0.0f);
  float largestScale = 0.0f;
  bool any = false;
  auto include = [&](const Transform& t) {
    const glm::vec3 p = t.position();
    lo = any ? glm::min(lo, p) : p;
    hi = any ? glm::max(hi, p) : p;
    const glm::vec3 s = glm::abs(t.lossyScale());
    largestScale = std::max({largestScale, s.x, s.y, s.z});
    any = true;
  };
  bool missing = bones.empty();
  for (const Ref<Transform>& bone : bones) {
    if (const Transform* t = bone.get()) {
      include(*t);
    } else {
      missing = true;
    }
  }
  // Skinning carries the vertices of missing bones by the renderer's own transform, so that
  // position must be inside the box too.
  if (missing) include(transform());
  const float reach = mesh ? mesh->skinReach() * largestScale : 0.0f;
  return Bounds::FromMinMax(lo - glm::vec3(reach), hi + glm::vec3(reach));
}

void SkinnedMeshRenderer::Fields(FieldVisitor& f) {
  Renderer::Fields(f);
  f("mesh", mesh);
  f("bones", bones);
}

}  // namespace engine
