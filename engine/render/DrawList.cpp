/*
 * Appends vertices and indices to two shared arrays and cuts the indices into batches. Use only
 * records the texture and blending; they take effect when the next Vertex calls OpenBatch.
 * Triangle counts towards the last batch, so a shape's triangles must be added before vertices
 * with another state follow.
 */
#include "engine/render/DrawList.h"

namespace engine {

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  texture_.reset();
  additive_ = false;
}

void DrawList::Use(const std::shared_ptr<Texture>& texture, bool additive) {
  texture_ = texture;
  additive_ = additive;
}

void DrawList::OpenBatch() {
  if (!batches_.empty()) {
    DrawBatch& open = batches_.back();
    // Plain colour fits either way: a batch begun without a texture adopts the first one that
    // arrives, and plain vertices leave an existing one in place.
    if (open.additive == additive_ && (!texture_ || !open.texture || open.texture == texture_)) {
      if (!open.texture) open.texture = texture_;
      return;
    }
    // A batch that got vertices but no triangles yet can start over.
    if (open.indexCount == 0) {
      // firstIndex stays valid because no index has been added since the batch was opened.
      open = {texture_, additive_, open.firstIndex, 0};
      return;
    }
  }
  batches_.push_back({texture_, additive_, static_cast<std::uint32_t>(indices_.size()), 0});
}

std::uint32_t DrawList::Vertex(const glm::vec3& position, const glm::vec2& uv, const glm::vec4& color) {
  OpenBatch();
  vertices_.push_back({position, uv, color, texture_ ? 1.0f : 0.0f});
  return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void DrawList::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  if (batches_.empty()) OpenBatch();
  // Indices count from the start of the whole list, not of the batch, just as Vertex returns them.
  indices_.insert(indices_.end(), {a, b, c});
  batches_.back().indexCount += 3;
}

void DrawList::Quad(const glm::vec3 (&corners)[4], glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4& color) {
  const std::uint32_t a = Vertex(corners[0], uvMin, color);
  const std::uint32_t b = Vertex(corners[1], {uvMin.x, uvMax.y}, color);
  const std::uint32_t c = Vertex(corners[2], uvMax, color);
  const std::uint32_t d = Vertex(corners[3], {uvMax.x, uvMin.y}, color);
  // Both triangles share the diagonal from lower left to upper right and wind the same way.
  Triangle(a, b, c);
  Triangle(a, c, d);
}

}  // namespace engine
