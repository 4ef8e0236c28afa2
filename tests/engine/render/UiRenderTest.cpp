// Screen-space UI over the 3D image: images where they are anchored, sprites, fills, 9-slices,
// canvas-group alpha and labels.

#include <gtest/gtest.h>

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
