#pragma once
// Image: an 8-bit straight-alpha RGBA picture, rows top to bottom, the form sprites are saved in.

#include <cstdint>
#include <vector>

namespace icons {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

  /// A fully transparent black image of that size.
  static Image Blank(int width, int height) {
    return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 0)};
  }
  /// The four bytes of pixel (x, y); x and y must lie inside the image.
  std::uint8_t* At(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
  const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

/// The image scaled to width x height by area averaging in premultiplied space, so that shrunken
/// edges neither darken nor lose their colour.
Image Resample(const Image& source, int width, int height);

/// Composites source over dest with its top left corner at (x, y); parts outside dest are cut.
void Blit(Image& dest, const Image& source, int x, int y);

}  // namespace icons
