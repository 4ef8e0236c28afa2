// Screen-space UI over the 3D image: images where they are anchored, sprites, fills, 9-slices,
// tiles, canvas-group alpha and labels.

#include <gtest/gtest.h>

#include "engine/render/SpriteAsset.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/render/GlUiFixture.h"

namespace render_test {
namespace {

using engine::Color;

constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

using UiRenderTest = GlUiFixture;

TEST_F(UiRenderTest, ImagesSitWhereTheyAreAnchoredOnTopOfTheScene) {
  BlackCamera();
  MakeShape(engine::PrimitiveType::Cube, {0, 0, 5}, {40, 40, 1}, Lit({0, 0, 1, 1}));  // fills the view
  // 300 × 300 reference units (50 px) in the top right corner, 60 px inside both edges.
  ImageAt({300, 300}, {1, 1}, kRed, "", {-360, -360});
  const engine::Bitmap image = Frame("anchored");
  const int right = kWidth - 60, top = kHeight - 60;
  EXPECT_GT(ShareNear(image, right - 48, top - 48, right - 2, top - 2, kRed, 0.05f), 0.99f);
  // Just outside it on every side the blue scene shows.
  for (auto [x, y] :
       {std::pair{right + 3, top - 25}, {right - 53, top - 25}, {right - 25, top + 3}, {right - 25, top - 53}}) {
    EXPECT_GT(image.Pixel(x, y).b, 0.3f) << x << ", " << y;
    EXPECT_LT(image.Pixel(x, y).r, 0.1f) << x << ", " << y;
  }
}

TEST_F(UiRenderTest, TheUiStaysSharpWhenThe3DImageIsScaledDown) {
  BlackCamera();
  render->pipeline->renderScale = 0.25f;
  ImageAt({543, 1920}, {0, 0}, kRed);  // 90.5 px wide: the edge falls inside pixel 90
  const engine::Bitmap image = Frame("scaled");
  EXPECT_TRUE(Near(image.Pixel(89, 100), kRed, 0.01f));
  EXPECT_TRUE(Near(image.Pixel(91, 100), kBlack, 0.01f)) << "drawn at the screen's resolution, not stretched";
}

TEST_F(UiRenderTest, LaterSiblingsAndCanvasGroupsComposeInHierarchyOrder) {
  BlackCamera();
  ImageAt({600, 600}, {0.5f, 0.5f}, kRed);
  engine::Image& over = ImageAt({300, 300}, {0.5f, 0.5f}, kWhite);
  engine::Image& faded = ImageAt({1080, 300}, {0.5f, 0}, kWhite, "", {0, 100});
  auto& outer = faded.gameObject().AddComponent<engine::CanvasGroup>();
  outer.SetAlpha(0.5f);
  faded.SetAlpha(0.5f);
  const engine::Bitmap image = Frame("order");
  EXPECT_TRUE(Near(image.Pixel(kWidth / 2, kHeight / 2), kWhite, 0.02f)) << "the later sibling is on top";
  EXPECT_TRUE(Near(image.Pixel(kWidth / 2 + 40, kHeight / 2), kRed, 0.02f));
  // Colour alpha times group alpha: a quarter of white over black.
  EXPECT_TRUE(Near(image.Pixel(kWidth / 2, 20 + 25), {0.25f, 0.25f, 0.25f, 1}, 0.03f));

  over.gameObject().SetActive(false);
  EXPECT_TRUE(Near(Frame("hidden").Pixel(kWidth / 2, kHeight / 2), kRed, 0.02f)) << "inactive elements draw nothing";
}

TEST_F(UiRenderTest, FilledImagesShowOnlyTheirShare) {
  struct Case {
    engine::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    glm::vec2 filled;  ///< a point inside the fill, as a fraction of the image
    glm::vec2 empty;   ///< a point outside it
  };
  using M = engine::FillMethod;
  const Case cases[] = {
      {M::Horizontal, 0, true, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
      {M::Horizontal, 1, true, 0.5f, {0.75f, 0.5f}, {0.25f, 0.5f}},
      {M::Vertical, 0, true, 0.3f, {0.5f, 0.15f}, {0.5f, 0.5f}},
      {M::Vertical, 1, true, 0.3f, {0.5f, 0.85f}, {0.5f, 0.5f}},
      // From the bottom, clockwise a quarter turn covers the lower left quarter.
      {M::Radial360, 0, true, 0.25f, {0.25f, 0.25f}, {0.75f, 0.25f}},
      {M::Radial360, 0, false, 0.25f, {0.75f, 0.25f}, {0.25f, 0.25f}},
      {M::Radial360, 2, true, 0.5f, {0.75f, 0.5f}, {0.25f, 0.5f}},
      {M::Radial360, 0, true, 0.9f, {0.75f, 0.3f}, {0.55f, 0.1f}},
      // About the bottom edge's middle, from the left, clockwise: the left half first.
      {M::Radial180, 0, true, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
      // About the lower left corner, clockwise from straight up: the upper left triangle first.
      {M::Radial90, 0, true, 0.5f, {0.2f, 0.7f}, {0.7f, 0.2f}},
  };
  BlackCamera();
  engine::Image& image = ImageAt({900, 900}, {0.5f, 0.5f}, kWhite);
  image.imageType = engine::ImageType::Filled;
  const float side = 900 * scale();
  const glm::vec2 lowerLeft = glm::vec2(kWidth, kHeight) * 0.5f - side * 0.5f;
  for (const Case& c : cases) {
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.SetFillAmount(c.amount);
    const engine::Bitmap frame = Frame("fill");
    const glm::ivec2 in = lowerLeft + c.filled * side;
    const glm::ivec2 out = lowerLeft + c.empty * side;
    SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin
                                    << (c.clockwise ? " cw " : " ccw ") << c.amount);
    EXPECT_TRUE(Near(frame.Pixel(in.x, in.y), kWhite, 0.02f));
    EXPECT_TRUE(Near(frame.Pixel(out.x, out.y), kBlack, 0.02f));
  }
  image.SetFillAmount(0.0f);
  EXPECT_LT(ShareNear(Frame("empty"), 0, 0, kWidth, kHeight, kWhite, 0.1f), 0.001f) << "nothing at fill 0";
}

TEST_F(UiRenderTest, SpritesShowTheirPixelsAndSlicedOnesKeepTheirCorners) {
  BlackCamera();
  // The square sprite stretched: its opaque middle takes the image colour.
  engine::Image& coin = ImageAt({540, 540}, {0, 1}, kWhite, "coin", {0, 0});
  engine::Image& panel = ImageAt({1080, 900}, {0, 0}, kWhite, "panel");
  panel.imageType = engine::ImageType::Sliced;
  const engine::Bitmap image = Frame("sprites");
  // The coin is gold: more red than blue in its middle, transparent (black) at its corner.
  const Color middle = image.Average(40, kHeight - 50, 50, kHeight - 40);
  EXPECT_GT(middle.r, middle.b + 0.2f);
  EXPECT_TRUE(Near(image.Pixel(1, kHeight - 2), kBlack, 0.05f)) << "the coin's transparent corner";
  // Sliced, the panel's rounded corner stays as small as in the sprite (52 units, under 9 px)
  // however large the panel: 12 px in from the corner along the diagonal is inside it.
  EXPECT_TRUE(Near(image.Pixel(0, 0), kBlack, 0.1f)) << "the rounded corner leaves the very corner empty";
  EXPECT_GT(image.Pixel(12, 12).r, 0.5f) << "the corner is no bigger than the sprite's border";
  EXPECT_GT(image.Pixel(kWidth / 2, 75).r, 0.5f) << "the middle stretches";
  (void)coin;
}

constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

TEST_F(UiRenderTest, TiledImagesRepeatTheSpriteAtItsSizeAndCutTheLastTile) {
  // 40 pixels, a colour per quarter; the canvas draws one reference unit per pixel.
  UseSprites({{"quarters", Paint(40, 40, [](int x, int y) {
                 return x < 20 ? (y < 20 ? kRed : kBlue) : (y < 20 ? kGreen : kWhite);
               })}});
  canvas->referenceResolution = {kWidth, kHeight};
  BlackCamera();
  engine::Image& image = ImageAt({100, 100}, {0, 0}, kWhite, "quarters");  // 2.5 tiles each way
  image.imageType = engine::ImageType::Tiled;
  const engine::Bitmap frame = Frame("tiled");
  const Color quarters[2][2] = {{kRed, kBlue}, {kGreen, kWhite}};  // [right half][upper half]
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 3; ++row) {
      for (int qx = 0; qx < 2; ++qx) {
        for (int qy = 0; qy < 2; ++qy) {
          const int x = column * 40 + qx * 20 + 10, y = row * 40 + qy * 20 + 10;
          if (x >= 100 || y >= 100) continue;  // the last tiles show only their lower left half
          EXPECT_TRUE(Near(frame.Pixel(x, y), quarters[qx][qy], 0.05f)) << "at " << x << ", " << y;
        }
      }
    }
  }
  EXPECT_TRUE(Near(frame.Pixel(105, 50), kBlack, 0.02f)) << "nothing beyond the image";
  EXPECT_TRUE(Near(frame.Pixel(50, 105), kBlack, 0.02f));
}

TEST_F(UiRenderTest, TiledNineSliceImagesKeepCornersAndRepeatEdgesAndMiddle) {
  // 20 pixels with 5-pixel borders: blue corners, a white middle, and edges half red, half
  // green along their length, so a repeat shows where a stretch would not. The canvas draws it
  // twice as big, so filtering would blend the borders into the middle's tiles.
  UseSprites({{"frame",
               Paint(20, 20,
                     [](int x, int y) {
                       const bool borderX = x < 5 || x >= 15, borderY = y < 5 || y >= 15;
                       if (borderX && borderY) return kBlue;
                       if (borderY) return x < 10 ? kRed : kGreen;
                       if (borderX) return y < 10 ? kRed : kGreen;
                       return kWhite;
                     }),
               {5, 5, 5, 5}}});
  canvas->referenceResolution = {kWidth / 2, kHeight / 2};
  BlackCamera();
  // On screen: 10-pixel borders around a middle of 6 × 4 tiles of 20 pixels.
  engine::Image& image = ImageAt({70, 50}, {0, 0}, kWhite, "frame");
  image.imageType = engine::ImageType::Tiled;
  const engine::Bitmap frame = Frame("tiled 9-slice");
  for (auto [x, y] : {std::pair{5, 5}, {135, 5}, {5, 95}, {135, 95}}) {
    EXPECT_TRUE(Near(frame.Pixel(x, y), kBlue, 0.05f)) << "corner at " << x << ", " << y;
  }
  for (int tile = 0; tile < 6; ++tile) {
    const int x = 10 + tile * 20;
    for (int y : {5, 95}) {
      EXPECT_TRUE(Near(frame.Pixel(x + 5, y), kRed, 0.05f)) << "edge at " << x + 5 << ", " << y;
      EXPECT_TRUE(Near(frame.Pixel(x + 15, y), kGreen, 0.05f)) << "edge at " << x + 15 << ", " << y;
    }
  }
  for (int tile = 0; tile < 4; ++tile) {
    const int y = 10 + tile * 20;
    for (int x : {5, 135}) {
      EXPECT_TRUE(Near(frame.Pixel(x, y + 5), kRed, 0.05f)) << "edge at " << x << ", " << y + 5;
      EXPECT_TRUE(Near(frame.Pixel(x, y + 15), kGreen, 0.05f)) << "edge at " << x << ", " << y + 15;
    }
  }
  EXPECT_GT(ShareNear(frame, 10, 10, 130, 90, kWhite, 0.05f), 0.999f) << "the middle, without seams";
}

TEST_F(UiRenderTest, AtlasNeighboursDoNotBleedIntoASpriteDrawnSmall) {
  // A clear sprite packed between two white ones (the manifest keeps them in name order).
  const engine::Bitmap white = Paint(64, 64, [](int, int) { return kWhite; });
  UseSprites(
      {{"a white", white}, {"b clear", Paint(64, 64, [](int, int) { return Color(0.0f); })}, {"c white", white}});
  canvas->referenceResolution = {kWidth, kHeight};
  BlackCamera();
  // From magnified down to an eighth (the sizes whose mipmap texels the gutter covers), at
  // scales that filter between texels.
  float x = 4.0f;
  const engine::Image* clear = nullptr;
  for (float size : {90.0f, 45.0f, 23.0f, 11.0f, 8.3f}) {
    clear = &ImageAt(glm::vec2(size), {0, 0}, kWhite, "b clear", {x, size > 50.0f ? 200.3f : 100.3f});
    x = size > 50.0f ? 4.0f : x + size + 6.0f;
  }
  const engine::Image& neighbour = ImageAt({8, 8}, {0, 0}, kWhite, "a white", {4, 20});
  ASSERT_EQ(engine::SpriteAsset::Of(clear->sprite.get())->texture,
            engine::SpriteAsset::Of(neighbour.sprite.get())->texture);
  const engine::Bitmap frame = Frame("clear sprite");
  EXPECT_TRUE(Near(frame.Pixel(8, 24), kWhite, 0.02f)) << "the white neighbour draws at that size";
  EXPECT_EQ(ShareNear(frame, 0, 90, kWidth, kHeight, kBlack, 0.01f), 1.0f) << "no white at the clear sprite's edges";
}

TEST_F(UiRenderTest, LabelsDrawTheirTextInsideTheirRectangle) {
  BlackCamera();
  engine::Text& label = Label("<b>Level</b> <color=#FF0000>12</color>", 120, {900, 200}, {0.5f, 0.5f}, {0, 300});
  label.SetColor(kWhite);
  const engine::Bitmap image = Frame("label");
  const int cx = kWidth / 2, cy = kHeight / 2 + 50;  // the label's centre in pixels
  const int halfW = 75, halfH = 17;
  const float white = ShareNear(image, cx - halfW, cy - halfH, cx + halfW, cy + halfH, kWhite, 0.2f);
  const float red = ShareNear(image, cx - halfW, cy - halfH, cx + halfW, cy + halfH, kRed, 0.2f);
  EXPECT_GT(white, 0.04f) << "white glyphs in the label";
  EXPECT_GT(red, 0.004f) << "the coloured run";
  // Centred: the ink is balanced around the label's middle, and none falls outside it.
  const float leftInk = 1.0f - ShareNear(image, cx - halfW, cy - halfH, cx, cy + halfH, kBlack, 0.1f);
  const float rightInk = 1.0f - ShareNear(image, cx, cy - halfH, cx + halfW, cy + halfH, kBlack, 0.1f);
  EXPECT_GT(leftInk, 0.02f);
  EXPECT_GT(rightInk, 0.02f);
  EXPECT_GT(ShareNear(image, 0, 0, kWidth, cy - halfH - 4, kBlack, 0.02f), 0.999f) << "nothing below the label";
  EXPECT_GT(ShareNear(image, 0, cy + halfH + 4, kWidth, kHeight, kBlack, 0.02f), 0.999f) << "nothing above it";

  label.SetText("");
  EXPECT_GT(ShareNear(Frame("empty"), 0, 0, kWidth, kHeight, kBlack, 0.02f), 0.999f);
}

}  // namespace
}  // namespace render_test
