// The CPU mip chain a filtered texture is uploaded with: the sizes GL expects for every level
// down to 1 x 1, and each texel the mean of the four above it.

#include <gtest/gtest.h>

#include "engine/render/Bitmap.h"
#include "engine/render/MipChain.h"

namespace render_test {
namespace {

// Checks the smaller levels that MipLevelsBelow() derives from a bitmap with four bytes per pixel.
// Image() fills a bitmap with a repeatable pattern in which neighbouring bytes differ, so that a
// filter reading the wrong texel or channel shows up, and At() finds the bytes of one texel. The
// returned list starts with the first halved level, not with the image itself.
engine::Bitmap Image(int width, int height) {
  engine::Bitmap image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>(i * 37 % 251);
  return image;
}

// Rows follow each other without padding. The coordinates are not checked, so callers must stay
// inside the image.
const std::uint8_t* At(const engine::Bitmap& image, int x, int y) {
  return &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
}

TEST(MipChainTest, LevelsHalveDownToOnePixelAsGlCountsThem) {
  struct Case {
    int width, height;
    std::vector<std::pair<int, int>> sizes;
  };
  // Each side is halved and rounded down but never falls below 1: 5 x 3 gives 2 x 1, then 1 x 1.
  // An image of 1 x 1 has nothing below it.
  const Case cases[] = {
      {8, 4, {{4, 2}, {2, 1}, {1, 1}}},
      {5, 3, {{2, 1}, {1, 1}}},
      {1, 6, {{1, 3}, {1, 1}}},
      {1904,
       1344,
       {{952, 672}, {476, 336}, {238, 168}, {119, 84}, {59, 42}, {29, 21}, {14, 10}, {7, 5}, {3, 2}, {1, 1}}},
      {1, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const std::vector<engine::Bitmap> levels = engine::MipLevelsBelow(Image(c.width, c.height));
    ASSERT_EQ(levels.size(), c.sizes.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
      EXPECT_EQ(levels[i].width, c.sizes[i].first);
      EXPECT_EQ(levels[i].height, c.sizes[i].second);
      EXPECT_EQ(levels[i].pixels.size(), static_cast<std::size_t>(levels[i].width) * levels[i].height * 4);
    }
  }
}

TEST(MipChainTest, EachTexelIsTheRoundedMeanOfTheFourAboveIt) {
  // 5 x 2 halves to 2 x 1: the odd last column is left out.
  const engine::Bitmap image = Image(5, 2);
  const std::vector<engine::Bitmap> levels = engine::MipLevelsBelow(image);
  ASSERT_FALSE(levels.empty());
  for (int x = 0; x < 2; ++x) {
    for (int c = 0; c < 4; ++c) {
      SCOPED_TRACE(testing::Message() << "texel " << x << " channel " << c);
      const int left = 2 * x, right = 2 * x + 1;
      const unsigned sum =
          At(image, left, 0)[c] + At(image, right, 0)[c] + At(image, left, 1)[c] + At(image, right, 1)[c];
      // Adding 2 before the division rounds to nearest: a sum of 6 gives 8 / 4 = 2, where plain
      // division would give 1.
      EXPECT_EQ(At(levels[0], x, 0)[c], (sum + 2) / 4);
    }
  }
  // A flat colour stays that colour all the way down, alpha included.
  engine::Bitmap flat = Image(6, 6);
  for (std::size_t i = 0; i < flat.pixels.size(); i += 4) {
    flat.pixels[i] = 200, flat.pixels[i + 1] = 10, flat.pixels[i + 2] = 0, flat.pixels[i + 3] = 255;
  }
  // 6 x 6 passes through 3 x 3, so an odd size is covered too. Four equal values must give
  // themselves: (800 + 2) / 4 = 200.
  for (const engine::Bitmap& level : engine::MipLevelsBelow(flat)) {
    EXPECT_EQ(At(level, level.width - 1, level.height - 1)[0], 200);
    EXPECT_EQ(At(level, 0, 0)[1], 10);
    EXPECT_EQ(At(level, 0, 0)[3], 255);
  }
}

TEST(MipChainTest, AnImageWithoutItsPixelsHasNoLevels) {
  engine::Bitmap broken = Image(4, 4);
  // 4 x 4 pixels need 64 bytes, so the size no longer matches the data.
  broken.pixels.resize(10);
  EXPECT_TRUE(engine::MipLevelsBelow(broken).empty());
  EXPECT_TRUE(engine::MipLevelsBelow(engine::Bitmap{}).empty());
}

}  // namespace
}  // namespace render_test
