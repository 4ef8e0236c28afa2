#pragma once
// DrawList: textured, coloured triangles for the UI and particles, gathered on the CPU and
// drawn in as few calls as the order allows: consecutive triangles with the same texture and
// blending share one batch. Order is kept: later triangles draw on top.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Texture;

struct DrawVertex {
  glm::vec3 position{0.0f};
  glm::vec2 uv{0.0f};
  glm::vec4 color{1.0f};
};

struct DrawBatch {
  std::shared_ptr<Texture> texture;
  bool additive = false;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

class DrawList {
 public:
  void Clear();
  /// Following triangles sample this texture (null: white) with this blending.
  void Use(const std::shared_ptr<Texture>& texture, bool additive = false);
  /// Adds a vertex and returns its index.
  std::uint32_t Vertex(const glm::vec3& position, const glm::vec2& uv, const glm::vec4& color);
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  /// Corners in order around the quad: lower left, upper left, upper right, lower right, with
  /// uvMin at the lower left and uvMax at the upper right.
  void Quad(const glm::vec3 (&corners)[4], glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4& color);

  const std::vector<DrawVertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const std::vector<DrawBatch>& batches() const { return batches_; }
  bool empty() const { return indices_.empty(); }

 private:
  std::vector<DrawVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<DrawBatch> batches_;
  std::shared_ptr<Texture> texture_;
  bool additive_ = false;
};

}  // namespace engine
