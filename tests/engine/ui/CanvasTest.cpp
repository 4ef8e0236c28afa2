/*
 * Checks how a canvas maps reference units to screen pixels and which element a screen point hits.
 * The fixture supplies a canvas, scripted input and an event system; the tests build elements on
 * that canvas or on extra ones and then ask for rectangles, draw colours or raycast results.
 * Raycasts depend on the canvas fit, on draw order and on what is enabled, so a new screen size
 * has to be applied, by a step or by FitToScreen, before positions are read.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui_tests {
namespace {

using engine::Canvas;

// The blend is geometric, not a plain average: for 1080 x 2340 the ratios are 1 and 1.21875, and a
// match of 0.5 gives sqrt(1.21875), about 1.104, where an average would give 1.109. A screen of
// zero size yields 1, so the scale never becomes 0 there.
TEST(CanvasScale, BlendsWidthAndHeightRatios) {
  const glm::vec2 reference{1080, 1920};
  EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({1080, 1920}, reference, 0.0f), 1.0f);
  EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({540, 960}, reference, 0.5f), 0.5f);
  // A taller phone: width match keeps the width, height match fits the height.
  EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({1080, 2340}, reference, 0.0f), 1.0f);
  EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({1080, 2340}, reference, 1.0f), 2340.0f / 1920.0f);
  EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({1080, 2340}, reference, 0.5f), std::sqrt(2340.0f / 1920.0f));
  EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({0, 0}, reference, 0.5f), 1.0f);  // no screen yet
}

TEST_F(UiFixture, ScreenCanvasCoversTheScreenInPixelsAndFollowsItsSize) {
  auto& rt = canvas->rectTransform();
  EXPECT_EQ(rt.rect().size(), glm::vec2(1080, 1920));
  auto corners = rt.GetWorldCorners();
  EXPECT_EQ(glm::vec2(corners[0]), glm::vec2(0, 0));
  EXPECT_EQ(glm::vec2(corners[2]), glm::vec2(1080, 1920));

  script.ResizeScreen({720, 1560});  // match 0: scale 720/1080, the height grows in reference units
  // The new size reaches the canvas during a frame. The rectangle is then 1080 x 2340 in reference
  // units, since 1560 / (720 / 1080) = 2340, while the world corners are still in pixels.
  Step();
  EXPECT_NEAR(canvas->scaleFactor(), 720.0f / 1080.0f, 1e-6f);
  EXPECT_NEAR(rt.rect().height, 1560.0f * 1080.0f / 720.0f, 1e-2f);
  corners = rt.GetWorldCorners();
  EXPECT_NEAR(corners[2].x, 720, 1e-3f);
  EXPECT_NEAR(corners[2].y, 1560, 1e-3f);
}

struct HitCase {
  glm::vec2 screen;
  glm::vec2 point;
  const char* expected;  // name of the element hit, or "" for none
};

// Two buttons in reference units: one pinned to the upper right corner (pivot on that corner),
// one to the lower left (pivot in its middle), tested on a full-size and a half-size screen.
class HitTest : public UiFixture, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTest, ElementUnderThePointAcrossScreenSizes) {
  const HitCase& c = GetParam();
  // Both test screens have the reference proportions, so the match value does not alter the scale:
  // 1 for the full size, 0.5 for the half size.
  canvas->matchWidthOrHeight = 0.5f;
  input.SetScreenSize(c.screen);
  // Applies the new screen size directly, so the raycast below needs no frame to run first.
  canvas->FitToScreen();
  // The upper right corner sits 20 units in from the screen corner, so x runs from 1080 - 20 - 200
  // = 860 to 1060. The second element is centred on (100,100) and reaches 50 units each way.
  Element("TopRight", nullptr, {200, 100}, {1, 1}, {1, 1}, {-20, -20}).gameObject().AddComponent<engine::Image>();
  Element("BottomLeft", nullptr, {100, 100}, {0, 0}, {0.5f, 0.5f}, {100, 100})
      .gameObject()
      .AddComponent<engine::Image>();

  engine::Graphic* hit = events.Raycast(c.point);
  if (*c.expected == '\0') {
    // The message is evaluated only when the check fails, and then hit is not null.
    EXPECT_EQ(hit, nullptr) << hit->name();
  } else {
    // Stops the test here on a miss, before the name is read through a null pointer.
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, HitTest,
                         ::testing::Values(
                             // 1080 x 1920: TopRight spans (860,1800)-(1060,1900); BottomLeft (50,50)-(150,150).
                             HitCase{{1080, 1920}, {870, 1890}, "TopRight"},
                             HitCase{{1080, 1920}, {1059, 1801}, "TopRight"}, HitCase{{1080, 1920}, {1070, 1890}, ""},
                             HitCase{{1080, 1920}, {870, 1790}, ""}, HitCase{{1080, 1920}, {60, 140}, "BottomLeft"},
                             HitCase{{1080, 1920}, {40, 100}, ""},
                             // 540 x 960, scale 0.5: TopRight (430,900)-(530,950); BottomLeft (25,25)-(75,75).
                             HitCase{{540, 960}, {435, 945}, "TopRight"}, HitCase{{540, 960}, {870, 1890}, ""},
                             HitCase{{540, 960}, {535, 945}, ""}, HitCase{{540, 960}, {70, 30}, "BottomLeft"},
                             HitCase{{540, 960}, {80, 30}, ""}));

// Draw order goes depth first through the siblings: Back, BackChild, Front. The raycast takes the
// last one drawn that can be hit, and each step below removes the current winner to uncover the
// next.
TEST_F(UiFixture, TopmostTargetWinsAndNonTargetsAreSeenThrough) {
  engine::Image& back = ImageElement("Back", nullptr, {400, 400});
  engine::Image& front = ImageElement("Front", nullptr, {400, 400});
  engine::Image& child = ImageElement("BackChild", &back.transform(), {100, 100});
  (void)child;
  EXPECT_EQ(events.Raycast(kCentre), &front);  // later sibling draws on top of the earlier one's child

  front.raycastTarget = false;
  EXPECT_EQ(events.Raycast(kCentre)->name(), "BackChild");
  child.gameObject().SetActive(false);
  EXPECT_EQ(events.Raycast(kCentre), &back);
  // Turns off just the graphic component, in contrast to the child above, whose whole object was
  // deactivated.
  back.SetEnabled(false);
  EXPECT_EQ(events.Raycast(kCentre), nullptr);
}

TEST_F(UiFixture, HigherSortingCanvasIsOnTopAndDisabledCanvasIsSkipped) {
  engine::Image& low = ImageElement("Low", nullptr, {400, 400});
  // Created without a parent, so it is a canvas of its own and competes with the fixture's canvas
  // by sortingOrder.
  auto& overlay = engine::GameObject::Create("Overlay").AddComponent<Canvas>();
  engine::Image& high = ImageElement("High", &overlay.transform(), {400, 400});
  canvas->sortingOrder = 5;
  EXPECT_EQ(events.Raycast(kCentre), &low);  // the first canvas sorts higher despite coming first
  overlay.sortingOrder = 10;
  EXPECT_EQ(events.Raycast(kCentre), &high);
  overlay.SetEnabled(false);
  EXPECT_EQ(events.Raycast(kCentre), &low);

  // Collecting is per canvas: High belongs to the overlay and must not appear in this list.
  std::vector<engine::Graphic*> drawn;
  canvas->CollectGraphics(drawn);
  EXPECT_EQ(drawn, std::vector<engine::Graphic*>{&low});
}

// The image's own alpha is multiplied by each group above it: 0.8 * 0.5 * 0.5 = 0.2.
TEST_F(UiFixture, CanvasGroupAlphaMultipliesDownTheTree) {
  engine::RectTransform& outer = Element("Outer", nullptr, {400, 400});
  engine::RectTransform& inner = Element("Inner", &outer, {400, 400});
  engine::Image& image = ImageElement("Image", &inner, {100, 100});
  image.SetColor({1, 0.5f, 0, 0.8f});
  auto& outerGroup = outer.gameObject().AddComponent<engine::CanvasGroup>();
  auto& innerGroup = inner.gameObject().AddComponent<engine::CanvasGroup>();
  outerGroup.SetAlpha(0.5f);
  innerGroup.SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(image.drawColor().a, 0.2f);
  EXPECT_FLOAT_EQ(image.drawColor().g, 0.5f);  // colour itself untouched

  // Cuts the chain at the inner group, leaving 0.8 * 0.5 = 0.4.
  innerGroup.ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(image.drawColor().a, 0.4f);
  // A disabled group loses its ignore flag along with its alpha. The result is again 0.4, but now
  // the factor of 0.5 comes from the outer group.
  innerGroup.SetEnabled(false);
  EXPECT_FLOAT_EQ(image.drawColor().a, 0.4f);  // outer again, inner off

  // Group alpha is held between 0 and 1: 3 becomes 1, and -1 becomes 0, which hides the image.
  outerGroup.SetAlpha(3.0f);
  EXPECT_FLOAT_EQ(outerGroup.alpha(), 1.0f);
  outerGroup.SetAlpha(-1.0f);
  EXPECT_FLOAT_EQ(image.drawColor().a, 0.0f);
}

TEST_F(UiFixture, ImageFillAmountIsClamped) {
  engine::Image& image = ImageElement("Bar", nullptr, {100, 10});
  image.SetFillAmount(1.5f);
  EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
  image.SetFillAmount(-0.2f);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.0f);
  image.SetFillAmount(0.25f);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.25f);
}

TEST_F(UiFixture, WorldSpaceCanvasKeepsItsPlacementAndTakesNoPointer) {
  engine::GameObject& go = engine::GameObject::Create("Label canvas");
  auto& label = go.AddComponent<Canvas>();
  // Has to be set before FitToScreen, which then leaves size, position and scale alone.
  label.renderMode = engine::RenderMode::WorldSpace;
  label.rectTransform().SetSizeDelta({2, 1});
  label.rectTransform().SetPosition({540, 960, 5});
  label.FitToScreen();
  EXPECT_EQ(label.rectTransform().position(), glm::vec3(540, 960, 5));
  EXPECT_FLOAT_EQ(label.scaleFactor(), 1.0f);
  // The image lies right on the middle of the screen, so a raycast that included world-space
  // canvases would hit it.
  ImageElement("Number", &label.transform(), {2, 1});
  EXPECT_EQ(events.Raycast(kCentre), nullptr);
}

}  // namespace
}  // namespace ui_tests
