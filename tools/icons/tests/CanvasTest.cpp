// The rasteriser: coverage that adds up to the shape's area, one-pixel edges, straight-alpha
// output, and colour under transparent pixels that keeps filtered edges clean.

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "tools/icons/src/Canvas.h"

namespace icons {
namespace {

double AlphaArea(const Image& image) {
  double sum = 0;
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) sum += image.rgba[i] / 255.0;
  return sum;
}

TEST(CanvasTest, CoverageAddsUpToTheShapesArea) {
  struct Case {
    const char* what;
    Shape shape;
    double area;
  };
  const Case cases[] = {
      {"circle off the pixel grid", Circle({60.3f, 61.7f}, 40.4f), std::numbers::pi * 40.4 * 40.4},
      {"rounded box", RoundedBox({64, 64}, {40, 25}, 12), 80.0 * 50.0 - (4 - std::numbers::pi) * 12 * 12},
      {"ring", Subtract(Circle({64, 64}, 50), Circle({64, 64}, 30)), std::numbers::pi * (50 * 50 - 30 * 30)},
      {"thin rotated bar", Rotated(RoundedBox({64, 64}, {50, 1.5f}, 0), {64, 64}, 33), 100.0 * 3.0},
  };
  for (const Case& c : cases) {
    Canvas canvas(128, 128);
    canvas.Fill(c.shape, kWhite);
    EXPECT_NEAR(AlphaArea(canvas.ToImage()), c.area, c.area * 0.004 + 1.0) << c.what;
  }
}

TEST(CanvasTest, EdgesAreOnePixelWide) {
  Canvas canvas(16, 1);
  // A vertical edge a quarter of the way into pixel 8.
  canvas.Fill(RoundedBox({0, 0.5f}, {8.25f, 10}, 0), kWhite);
  const Image image = canvas.ToImage();
  EXPECT_EQ(image.At(7, 0)[3], 255);
  EXPECT_NEAR(image.At(8, 0)[3], 64, 2);
  EXPECT_EQ(image.At(9, 0)[3], 0);
}

TEST(CanvasTest, OutputIsStraightAlphaComposited) {
  Canvas canvas(4, 1);
  canvas.Fill(Circle({2, 0.5f}, 100), Hex(0x0000FF));
  canvas.Fill(Circle({2, 0.5f}, 100), Hex(0xFF0000, 0.5f));
  canvas.Fill(RoundedBox({3.5f, 0.5f}, {0.5f, 0.5f}, 0), Hex(0x000000, 0));
  canvas.Erase(RoundedBox({0.5f, 0.5f}, {0.5f, 0.5f}, 0));
  Canvas half(1, 1);
  half.Fill(Circle({0.5f, 0.5f}, 10), Faded(kWhite, 0.5f));

  const Image image = canvas.ToImage();
  const std::uint8_t* mixed = image.At(1, 0);
  EXPECT_EQ(mixed[0], 128);  // half red over blue
  EXPECT_EQ(mixed[2], 128);
  EXPECT_EQ(mixed[3], 255);
  EXPECT_EQ(image.At(0, 0)[3], 0);  // erased
  // A half-transparent white stays white: the colour is not premultiplied into the file.
  const Image halfImage = half.ToImage();
  const std::uint8_t* white = halfImage.At(0, 0);
  EXPECT_EQ(white[0], 255);
  EXPECT_EQ(white[3], 128);
}

TEST(CanvasTest, TransparentPixelsCarryTheColourOfTheNearestShape) {
  Canvas canvas(64, 64);
  canvas.Fill(Circle({16, 32}, 10), Hex(0xFF0000));
  canvas.Fill(Circle({48, 32}, 10), Hex(0x00FF00));
  const Image image = canvas.ToImage();
  // Corners far from both shapes, and a pixel right beside each shape.
  for (const auto& [x, y, red, green] :
       {std::tuple{0, 0, 255, 0}, std::tuple{63, 63, 0, 255}, std::tuple{3, 32, 255, 0}, std::tuple{61, 32, 0, 255}}) {
    const std::uint8_t* p = image.At(x, y);
    EXPECT_EQ(p[3], 0);
    EXPECT_EQ(p[0], red) << x << "," << y;
    EXPECT_EQ(p[1], green) << x << "," << y;
    EXPECT_EQ(p[2], 0);
  }
}

TEST(CanvasTest, WashPaintsAFieldOverWhatIsThere) {
  Canvas canvas(8, 1);
  canvas.Fill(Circle({0, 0}, 100), Hex(0x000000));
  canvas.Wash([](Vec2 p) { return Faded(kWhite, p.x < 4 ? 1.0f : 0.0f); });
  const Image image = canvas.ToImage();
  EXPECT_EQ(image.At(1, 0)[0], 255);
  EXPECT_EQ(image.At(6, 0)[0], 0);
  EXPECT_EQ(image.At(6, 0)[3], 255);
}

}  // namespace
}  // namespace icons
