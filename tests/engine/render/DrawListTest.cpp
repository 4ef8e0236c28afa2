// Draw-list batching: which neighbours share a batch, and that every triangle still samples the
// texture it was added with (or none).

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace render_test {
namespace {

TEST(DrawListTest, NeighboursWithOneTextureOrNoneShareABatchAndKeepTheirTextures) {
  const auto a = std::make_shared<engine::Texture>();
  const auto b = std::make_shared<engine::Texture>();
  struct Step {
    std::shared_ptr<engine::Texture> texture;
    bool additive;
    int batch;  ///< the batch its quad lands in
  };
  const Step steps[] = {
      {a, false, 0},       {a, false, 0},       {nullptr, false, 0}, {b, false, 1},
      {nullptr, false, 1}, {a, false, 2},       {a, true, 3},   // other blending
      {nullptr, true, 3},  {nullptr, false, 4}, {b, false, 4},  // a plain batch takes the first texture that comes
  };
  engine::DrawList list;
  for (const Step& step : steps) {
    list.Use(step.texture, step.additive);
    const glm::vec3 corners[4] = {};
    list.Quad(corners, glm::vec2(0.0f), glm::vec2(1.0f), glm::vec4(1.0f));
  }
  ASSERT_EQ(list.batches().size(), 5u);
  std::uint32_t next = 0;
  for (const engine::DrawBatch& batch : list.batches()) {
    EXPECT_EQ(batch.firstIndex, next) << "batches follow each other in draw order";
    next += batch.indexCount;
  }
  EXPECT_EQ(next, list.indices().size());

  for (std::size_t q = 0; q < std::size(steps); ++q) {
    SCOPED_TRACE(q);
    const engine::DrawBatch& batch = list.batches()[static_cast<std::size_t>(steps[q].batch)];
    EXPECT_EQ(batch.additive, steps[q].additive);
    const auto first = static_cast<std::uint32_t>(q * 6);
    EXPECT_GE(first, batch.firstIndex);
    EXPECT_LT(first, batch.firstIndex + batch.indexCount);
    for (std::uint32_t i = first; i < first + 6; ++i) {
      const float textured = list.vertices()[list.indices()[i]].textured;
      EXPECT_EQ(textured, steps[q].texture ? 1.0f : 0.0f);
      if (steps[q].texture) {
        EXPECT_EQ(batch.texture, steps[q].texture);
      }
    }
  }
}

}  // namespace
}  // namespace render_test
