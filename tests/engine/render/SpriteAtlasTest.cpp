// The sprite atlas without a GPU: shelf packing (no overlaps, gutters kept, oversized sprites
// alone) and pages made from the manifest, each sprite in a gutter of its own edge pixels.

#include <filesystem>
#include <vector>

#include <glm/vector_relational.hpp>
#include <gtest/gtest.h>

#include "engine/render/Bitmap.h"
#include "engine/render/ShelfPacker.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "tests/support/ContentFixture.h"

namespace render_test {
namespace {

TEST(ShelfPackerTest, CellsWithTheirGuttersStayInsideTheirPageAndApart) {
  constexpr int kSide = 512, kPadding = 8;
  // Twenty cells of 128 need two pages, 496 with its gutter fills one, and 600 is too wide.
  std::vector<glm::ivec2> sizes(20, glm::ivec2(112, 112));
  sizes.insert(sizes.end(), {{30, 200}, {250, 7}, {1, 1}, {600, 40}, {496, 496}});
  const engine::ShelfPacking packing = engine::PackShelves(sizes, kSide, kPadding);
  ASSERT_EQ(packing.placements.size(), sizes.size());

  struct Cell {
    int page;
    glm::ivec2 min, max;
  };
  std::vector<Cell> cells;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    SCOPED_TRACE(i);
    const engine::ShelfPlacement& at = packing.placements[i];
    ASSERT_LT(static_cast<std::size_t>(at.page), packing.pageSizes.size());
    const glm::ivec2 page = packing.pageSizes[static_cast<std::size_t>(at.page)];
    if (sizes[i].x + 2 * kPadding > kSide) {  // 600 wide: a page of its own, of its size
      EXPECT_EQ(page, sizes[i]);
      EXPECT_EQ(at.position, glm::ivec2(0));
      continue;
    }
    EXPECT_LE(page.x, kSide);
    EXPECT_LE(page.y, kSide);
    EXPECT_EQ(at.position % kPadding, glm::ivec2(0)) << "mipmap texels stay within the gutter";
    const Cell cell{at.page, at.position - kPadding, at.position + sizes[i] + kPadding};
    EXPECT_TRUE(glm::all(glm::greaterThanEqual(cell.min, glm::ivec2(0))));
    EXPECT_TRUE(glm::all(glm::lessThanEqual(cell.max, page)));
    for (const Cell& other : cells) {
      const bool apart = other.page != cell.page || other.max.x <= cell.min.x || cell.max.x <= other.min.x ||
                         other.max.y <= cell.min.y || cell.max.y <= other.min.y;
      EXPECT_TRUE(apart);
    }
    cells.push_back(cell);
  }
  EXPECT_EQ(packing.pageSizes.size(), 4u);
}

class SpriteAtlasTest : public testing_support::ContentFixture {
 protected:
  void WriteSprite(const std::string& name, int width, int height) {
    engine::Bitmap image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Every pixel different, so a copy or an edge taken from the wrong place shows.
        image.pixels.insert(image.pixels.end(), {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5),
                                                 static_cast<std::uint8_t>(name[0]), 255});
      }
    }
    std::filesystem::create_directories(dir() / "sprites");
    ASSERT_TRUE(image.SavePng((dir() / "sprites" / (name + ".png")).string()));
  }

  static glm::ivec2 PixelOf(const engine::SpriteAsset& sprite, glm::vec2 uv) {
    return glm::ivec2(glm::round(uv * glm::vec2(sprite.texture->width(), sprite.texture->height())));
  }
};

TEST_F(SpriteAtlasTest, SpritesShareAPageInAGutterOfTheirEdgePixels) {
  WriteSprite("a", 20, 12);
  WriteSprite("b", 9, 30);
  WriteSprite("wide", engine::SpriteAtlas::kMaxPageSide, 3);
  Write("sprites/sprites.json", R"({"sprites": {"a": {"file": "a.png", "pivot": [0.2, 0.9]},
      "b": {"file": "b.png", "border": {"left": 2, "right": 3}}, "wide": {"file": "wide.png"}}})");
  engine::SpriteAtlas atlas;
  const auto a = atlas.Find("a");
  const auto b = atlas.Find("b");
  const auto wide = atlas.Find("wide");
  ASSERT_TRUE(a && b && wide);
  EXPECT_EQ(a->texture, b->texture);
  EXPECT_EQ(a->pivot, glm::vec2(0.2f, 0.9f));
  EXPECT_EQ(b->border, glm::vec4(2, 0, 3, 0));
  EXPECT_EQ(atlas.pages().size(), 2u);

  for (const auto& sprite : {a, b}) {
    SCOPED_TRACE(sprite->name);
    const engine::Bitmap source = *engine::Bitmap::Load((dir() / "sprites" / (sprite->name + ".png")).string());
    const engine::Bitmap& page = sprite->texture->image();
    const glm::ivec2 lo = PixelOf(*sprite, sprite->uvMin);
    EXPECT_EQ(PixelOf(*sprite, sprite->uvMax) - lo, glm::ivec2(source.width, source.height));
    // Inside: the sprite; in the gutter: the nearest edge pixel, out to the gutter's edge.
    const int g = engine::SpriteAtlas::kPadding;
    for (int y = -g; y < source.height + g; ++y) {
      for (int x = -g; x < source.width + g; ++x) {
        ASSERT_EQ(page.Pixel(lo.x + x, lo.y + y), source.Pixel(x, y)) << x << ", " << y;
      }
    }
  }
  // Too wide for a page with its gutter: a texture of its own.
  EXPECT_NE(wide->texture, a->texture);
  EXPECT_EQ(wide->uvMin, glm::vec2(0.0f));
  EXPECT_EQ(wide->uvMax, glm::vec2(1.0f));
  EXPECT_EQ(wide->texture->width(), engine::SpriteAtlas::kMaxPageSide);
}

}  // namespace
}  // namespace render_test
