// Shrinking and compositing sprites for the contact sheet without dark fringes.

#include <gtest/gtest.h>

#include "tools/icons/src/Image.h"

namespace icons {
namespace {

void Set(Image& image, int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  std::uint8_t* p = image.At(x, y);
  p[0] = r;
  p[1] = g;
  p[2] = b;
  p[3] = a;
}

TEST(ImageTest, ResampleAveragesInPremultipliedSpace) {
  // White opaque beside black fully transparent: the shrunken pixel is half-covered white, not grey.
  Image image = Image::Blank(2, 1);
  Set(image, 0, 0, 255, 255, 255, 255);
  const Image small = Resample(image, 1, 1);
  EXPECT_EQ(small.At(0, 0)[0], 255);
  EXPECT_EQ(small.At(0, 0)[3], 128);
}

TEST(ImageTest, ResampleByAFractionWeighsPartialPixels) {
  Image image = Image::Blank(3, 1);
  Set(image, 0, 0, 0, 0, 0, 255);
  Set(image, 1, 0, 0, 0, 0, 255);
  Set(image, 2, 0, 0, 0, 0, 0);
  const Image half = Resample(image, 2, 1);
  // Output pixel 1 covers the second half of source pixel 1 and all of pixel 2.
  EXPECT_EQ(half.At(0, 0)[3], 255);
  EXPECT_EQ(half.At(1, 0)[3], 85);
}

TEST(ImageTest, BlitCompositesOverAndClipsAtTheEdges) {
  Image dest = Image::Blank(2, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) Set(dest, x, y, 0, 0, 255, 255);
  }
  Image source = Image::Blank(2, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) Set(source, x, y, 255, 0, 0, 128);
  }
  Blit(dest, source, 1, -1);
  EXPECT_EQ(dest.At(0, 0)[0], 0);  // untouched
  EXPECT_EQ(dest.At(1, 0)[0], 128);
  EXPECT_EQ(dest.At(1, 0)[2], 127);
  EXPECT_EQ(dest.At(1, 1)[0], 0);  // source row 1 landed on dest row 0 only
}

}  // namespace
}  // namespace icons
