#include "engine/render/DrawList.h"

#include "engine/render/SpriteAsset.h"

namespace engine {

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  texture_.reset();
}

void DrawList::Use(const std::shared_ptr<Texture>& texture, bool additive) {
  texture_ = texture ? texture : WhiteTexture();
  additive_ = additive;
}

std::uint32_t DrawList::Vertex(const glm::vec3& position, const glm::vec2& uv, const glm::vec4& color) {
  vertices_.push_back({position, uv, color});
  return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void DrawList::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  if (!texture_) texture_ = WhiteTexture();
  if (batches_.empty() || batches_.back().texture != texture_ || batches_.back().additive != additive_) {
    batches_.push_back({texture_, additive_, static_cast<std::uint32_t>(indices_.size()), 0});
  }
  indices_.insert(indices_.end(), {a, b, c});
  batches_.back().indexCount += 3;
}

void DrawList::Quad(const glm::vec3 (&corners)[4], glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4& color) {
  const std::uint32_t a = Vertex(corners[0], uvMin, color);
  const std::uint32_t b = Vertex(corners[1], {uvMin.x, uvMax.y}, color);
  const std::uint32_t c = Vertex(corners[2], uvMax, color);
  const std::uint32_t d = Vertex(corners[3], {uvMax.x, uvMin.y}, color);
  Triangle(a, b, c);
  Triangle(a, c, d);
}

}  // namespace engine
