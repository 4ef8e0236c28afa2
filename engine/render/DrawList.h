#pragma once
// DrawList: textured, coloured triangles for the UI and particles, gathered on the CPU and
// drawn in as few calls as the order allows. A batch is a run of consecutive triangles with one
// blending and one texture; untextured (plain colour) triangles join any batch, so plain
// rectangles, underlines and carets cost no call of their own. Images of one atlas page thus
// share a batch. Order is kept: batches only ever grow at the end, and later triangles draw on
// top.
//
// Labels keep batches of their own (their glyphs are on a font atlas): a batch sampling several
// textures would save calls, but a software GPU samples every texture of a batch at every pixel,
// which costs more than the calls it saves.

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
  float textured = 1.0f;  ///< 1 samples its batch's texture, 0 is plain colour
};

struct DrawBatch {
  std::shared_ptr<Texture> texture;  ///< null while every triangle of it is plain colour
  bool additive = false;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

class DrawList {
 public:
  void Clear();
  /// Vertices added from now on sample this texture (null: none, plain colour) with this
  /// blending. Add a triangle's vertices after the Use that applies to them.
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
  /// Makes the open batch one the current texture and blending fit, opening a new one if need be.
  void OpenBatch();

  std::vector<DrawVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<DrawBatch> batches_;
  std::shared_ptr<Texture> texture_;
  bool additive_ = false;
};

}  // namespace engine
