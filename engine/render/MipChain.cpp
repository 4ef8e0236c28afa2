/*
 * Builds an image's mip levels one from another with a 2 × 2 box filter over four bytes per pixel.
 * MipLevelsBelow checks the image and repeats HalfSize on the newest level until both sides are 1,
 * so a 5 × 3 image gives 2 × 1 and then 1 × 1.
 */
#include "engine/render/MipChain.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace engine {
namespace {

Bitmap HalfSize(const Bitmap& above) {
  Bitmap level;
  level.width = std::max(above.width / 2, 1);
  level.height = std::max(above.height / 2, 1);
  level.pixels.resize(static_cast<std::size_t>(level.width) * level.height * 4);
  const auto row = static_cast<std::size_t>(above.width) * 4;
  for (int y = 0; y < level.height; ++y) {
    const std::uint8_t* low = above.pixels.data() + static_cast<std::size_t>(2 * y) * row;
    // The clamp matters only for a height of 1, where row 2 * 0 + 1 does not exist and row 0
    // serves as both low and high. The column clamp below does the same for a width of 1.
    const std::uint8_t* high =
        above.pixels.data() + static_cast<std::size_t>(std::min(2 * y + 1, above.height - 1)) * row;
    std::uint8_t* out = level.pixels.data() + static_cast<std::size_t>(y) * level.width * 4;
    for (int x = 0; x < level.width; ++x) {
      const std::size_t left = static_cast<std::size_t>(2 * x) * 4;
      const std::size_t right = static_cast<std::size_t>(std::min(2 * x + 1, above.width - 1)) * 4;
      for (int c = 0; c < 4; ++c) {
        // Adding 2 before dividing by 4 rounds to nearest: 10, 10, 11, 11 sum to 42 and give 11,
        // where plain division would give 10.
        const unsigned sum = low[left + c] + low[right + c] + high[left + c] + high[right + c];
        *out++ = static_cast<std::uint8_t>((sum + 2) / 4);
      }
    }
  }
  return level;
}

}  // namespace

std::vector<Bitmap> MipLevelsBelow(const Bitmap& image) {
  std::vector<Bitmap> levels;
  // HalfSize reads without bounds checks, so an empty image or one whose buffer does not fit its
  // size gets no levels.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4)
    return levels;
  const Bitmap* above = &image;
  while (above->width > 1 || above->height > 1) {
    levels.push_back(HalfSize(*above));
    // Taken anew after each push_back, since growing the vector can move its elements and leave an
    // older pointer dangling.
    above = &levels.back();
  }
  return levels;
}

}  // namespace engine
