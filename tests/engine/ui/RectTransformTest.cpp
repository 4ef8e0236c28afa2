/*
 * Checks how a rect transform turns anchors, pivot, size delta and anchored position into world
 * corners, and which of these survive a resize, a move, a new parent or a copy from a template.
 * Most tests build elements with the fixture, change one property and compare corners through a
 * shared helper. The elements start from a canvas whose lower left corner is the world origin, so
 * anchored positions from that corner equal world coordinates.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui_tests {
namespace {

using engine::RectTransform;

// Holds only for rectangles that are not rotated, as the other two corners are derived from min
// and max. Depth is not compared.
void ExpectCorners(const RectTransform& rt, glm::vec2 min, glm::vec2 max) {
  const auto corners = rt.GetWorldCorners();
  EXPECT_NEAR(corners[0].x, min.x, 1e-3f);
  EXPECT_NEAR(corners[0].y, min.y, 1e-3f);
  EXPECT_NEAR(corners[2].x, max.x, 1e-3f);
  EXPECT_NEAR(corners[2].y, max.y, 1e-3f);
  // Lower left, upper left, upper right, lower right.
  EXPECT_NEAR(corners[1].x, min.x, 1e-3f);
  EXPECT_NEAR(corners[1].y, max.y, 1e-3f);
  EXPECT_NEAR(corners[3].x, max.x, 1e-3f);
  EXPECT_NEAR(corners[3].y, min.y, 1e-3f);
}

struct PlacementCase {
  // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  glm::vec2 expectedMin, expectedMax;  // world, with the parent spanning (100,100)-(500,300)
};

class RectPlacement : public UiFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(RectPlacement, CornersFollowAnchorsPivotAndSize) {
  const PlacementCase& c = GetParam();
  // Anchor and pivot at (0, 0) put the parent's lower left corner at (100, 100), which the
  // expected values in the table rely on.
  RectTransform& parent = Element("Parent", nullptr, {400, 200}, {0, 0}, {0, 0}, {100, 100});
  RectTransform& child = Element("Child", &parent, {0, 0});
  child.SetAnchors(c.anchorMin, c.anchorMax);
  child.SetPivot(c.pivot);
  child.SetSizeDelta(c.sizeDelta);
  child.SetAnchoredPosition(c.anchoredPosition);
  ExpectCorners(child, c.expectedMin, c.expectedMax);
  // Width is the anchor span plus the size delta: the stretched case with margins gives 400 - 20 =
  // 380, which is 490 - 110.
  EXPECT_FLOAT_EQ(child.width(), c.expectedMax.x - c.expectedMin.x);
}

// With equal anchors the size delta is the size itself, and the anchored position runs from the
// anchor point to the pivot. For the inset corner, (500, 300) + (-10, -20) gives the upper right
// corner (490, 280), and taking off 100 x 50 gives (390, 230). With anchors apart, the delta is
// added to the span between them.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectPlacement,
    ::testing::Values(
        PlacementCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 175}, {350, 225}},
        PlacementCase{"topRightCornerInset", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {390, 230}, {490, 280}},
        PlacementCase{"bottomLeftPivotMoved", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {40, 30}, {105, 105}, {145, 135}},
        PlacementCase{"stretchedWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 120}, {490, 280}},
        PlacementCase{"stretchedAcrossTop", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {100, 240}, {500, 300}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(UiFixture, ParentResizeKeepsChildrenAnchoredAndStretchesStretchedOnes) {
  RectTransform& parent = Element("Parent", nullptr, {400, 200}, {0, 0}, {0, 0}, {100, 100});
  RectTransform& corner = Element("Corner", &parent, {50, 50}, {1, 1}, {1, 1}, {-10, -10});
  RectTransform& fill = Element("Fill", &parent, {0, 0});
  fill.SetAnchors({0, 0}, {1, 1});
  RectTransform& grandchild = Element("Grandchild", &fill, {20, 20}, {1, 0}, {1, 0});

  // The pivot at (0, 0) holds the lower left corner, so the parent grows to (700, 500). The corner
  // element follows by the same offset: its upper right becomes (690, 490).
  parent.SetSizeDelta({600, 400});

  ExpectCorners(corner, {640, 440}, {690, 490});
  EXPECT_EQ(corner.anchoredPosition(), glm::vec2(-10, -10));
  ExpectCorners(fill, {100, 100}, {700, 500});
  // The grandchild hangs on the lower right corner of the stretched element, so this fails if the
  // resize stops after one level.
  ExpectCorners(grandchild, {680, 100}, {700, 120});

  fill.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);  // still stretched, 500 short
  EXPECT_FLOAT_EQ(fill.width(), 100);
  // The delta is the wanted size minus the anchor span, 100 - 600 = -500. The vertical delta is
  // left alone.
  EXPECT_EQ(fill.sizeDelta(), glm::vec2(-500, 0));
}

TEST_F(UiFixture, PivotChangeKeepsAnchoredPositionAndMovesTheRectangle) {
  RectTransform& rt = Element("E", nullptr, {100, 100}, {0, 0}, {0.5f, 0.5f}, {200, 200});
  ExpectCorners(rt, {150, 150}, {250, 250});
  // The pivot now lies on the lower left corner, and since the anchored position stays at (200,
  // 200), the rectangle shifts by half its size.
  rt.SetPivot({0, 0});
  EXPECT_EQ(rt.anchoredPosition(), glm::vec2(200, 200));
  ExpectCorners(rt, {200, 200}, {300, 300});
}

TEST_F(UiFixture, MovingThroughThePlainTransformMovesTheAnchoredPosition) {
  RectTransform& rt = Element("E", nullptr, {100, 100}, {0, 0}, {0, 0}, {10, 10});
  // Position setters of the base transform must feed back into the anchored position, or the next
  // layout would undo the move. The tolerance allows for the conversion between spaces.
  rt.SetPosition({300, 400, 0});
  EXPECT_NEAR(rt.anchoredPosition().x, 300, 1e-3f);
  EXPECT_NEAR(rt.anchoredPosition().y, 400, 1e-3f);
  rt.SetLocalPosition(rt.localPosition() + glm::vec3(5, 0, 0));
  EXPECT_NEAR(rt.anchoredPosition().x, 305, 1e-3f);
}

TEST_F(UiFixture, ReparentingKeepsAnchoredPositionOrWorldPlacement) {
  RectTransform& left = Element("Left", nullptr, {200, 200}, {0, 0}, {0, 0}, {0, 0});
  RectTransform& right = Element("Right", nullptr, {400, 400}, {0, 0}, {0, 0}, {500, 500});
  RectTransform& item = Element("Item", &left, {20, 20}, {1, 1}, {1, 1}, {0, 0});
  ExpectCorners(item, {180, 180}, {200, 200});

  // With false the anchored values are kept and the world placement follows from them: the new
  // parent's upper right corner is (900, 900).
  item.SetParent(&right, false);  // anchored to the new parent's upper right corner
  EXPECT_EQ(item.anchoredPosition(), glm::vec2(0, 0));
  ExpectCorners(item, {880, 880}, {900, 900});

  item.SetParent(&left, true);  // stays where it is on screen
  ExpectCorners(item, {880, 880}, {900, 900});
  // Anchors are kept here too, so the offset is recomputed from the old parent's corner: 900 - 200
  // = 700.
  EXPECT_NEAR(item.anchoredPosition().x, 700, 1e-3f);
}

TEST_F(UiFixture, AddingARectTransformKeepsPlacementAndHierarchy) {
  engine::GameObject& parent = engine::GameObject::Create("Parent", &canvas->transform());
  engine::GameObject& child = engine::GameObject::Create("Child", &parent.transform());
  parent.transform().SetLocalPosition({10, 20, 3});
  // The rect transform takes the place of the object's plain transform, so links in both
  // directions must lead to the new one: the child's parent pointer and its own link to the
  // canvas.
  auto& rt = parent.AddComponent<RectTransform>();
  EXPECT_EQ(&parent.transform(), &rt);
  EXPECT_EQ(rt.localPosition(), glm::vec3(10, 20, 3));
  EXPECT_EQ(child.transform().parent(), &rt);
  EXPECT_EQ(rt.parent(), &canvas->transform());
}

TEST_F(UiFixture, ScaledToNothingOrSeenEdgeOnIsNeverHit) {
  RectTransform& rt = Element("E", nullptr, {100, 100}, {0, 0}, {0.5f, 0.5f}, {200, 200});
  EXPECT_TRUE(rt.ContainsScreenPoint({200, 200}));
  // At zero scale the rectangle has no area and its matrix has no inverse, so a hit test must
  // answer false instead of computing with it.
  rt.SetLocalScale(glm::vec3(0.0f));
  EXPECT_FALSE(rt.ContainsScreenPoint({200, 200}));
  rt.SetLocalScale(glm::vec3(1.0f));
  // Turned 90 degrees about y, the rectangle projects to a line on the screen.
  rt.SetLocalEulerAngles({0, 90, 0});
  EXPECT_FALSE(rt.ContainsScreenPoint({200, 200}));
  // The half diagonal is 50 x 1.414, about 70.7. The point 65 above the centre is inside although
  // the unrotated square ends at 50, while (45, 45) from the centre has 45 + 45 = 90 and is
  // outside.
  rt.SetLocalEulerAngles({0, 0, 45});  // a diamond: the corner of the square is outside it
  EXPECT_TRUE(rt.ContainsScreenPoint({200, 265}));
  EXPECT_FALSE(rt.ContainsScreenPoint({245, 245}));
}

TEST_F(UiFixture, InstantiatedTemplateKeepsItsAnchoredLayoutUnderTheNewParent) {
  engine::GameObject& templ = engine::GameObject::CreateTemplate("Badge");
  auto& root = templ.AddComponent<RectTransform>();
  root.SetAnchors({0, 1}, {0, 1});
  root.SetPivot({0, 1});
  root.SetSizeDelta({100, 40});
  root.SetAnchoredPosition({10, -10});
  engine::GameObject& label = engine::GameObject::CreateTemplate("Label");
  // The label joins the template while it still has a plain transform, and its rect transform is
  // added afterwards.
  label.transform().SetParent(&templ.transform(), false);
  auto& labelRt = label.AddComponent<RectTransform>();
  labelRt.SetAnchors({0, 0}, {1, 1});
  labelRt.SetSizeDelta({-10, -10});
  labelRt.SetAnchoredPosition({0, 0});

  RectTransform& panel = Element("Panel", nullptr, {400, 200}, {0, 0}, {0, 0}, {100, 100});
  engine::GameObject& copy = engine::Instantiate(templ, &panel);
  // The cast fails if the copy was given a plain transform instead of the template's kind.
  auto* copyRt = dynamic_cast<RectTransform*>(&copy.transform());
  ASSERT_NE(copyRt, nullptr);
  EXPECT_EQ(copyRt->anchoredPosition(), glm::vec2(10, -10));
  // The anchor is the panel's upper left corner (100, 300). Moved by (10, -10), it gives the
  // copy's upper left corner (110, 290), with 100 x 40 hanging below.
  ExpectCorners(*copyRt, {110, 250}, {210, 290});
  auto* copyLabel = dynamic_cast<RectTransform*>(copyRt->GetChild(0));
  ASSERT_NE(copyLabel, nullptr);
  // The label spans its parent less 10 on both axes, which leaves a margin of 5 on all sides.
  ExpectCorners(*copyLabel, {115, 255}, {205, 285});
}

TEST_F(UiFixture, InstantiatedStretchedTemplatePlacesItsChildrenByTheNewParentsEdges) {
  // A full-screen template has no size until it has a parent; its children anchored to an edge
  // must follow that edge once it has one.
  engine::GameObject& templ = engine::GameObject::CreateTemplate("Cover");
  auto& root = templ.AddComponent<RectTransform>();
  root.SetAnchors({0, 0}, {1, 1});
  root.SetSizeDelta({0, 0});
  engine::GameObject& panel = engine::GameObject::CreateTemplate("Panel");
  panel.transform().SetParent(&templ.transform(), false);
  auto& panelRt = panel.AddComponent<RectTransform>();
  panelRt.SetAnchors({0, 0}, {1, 0});
  panelRt.SetPivot({0.5f, 1.0f});
  panelRt.SetSizeDelta({0, 50});
  panelRt.SetAnchoredPosition({0, 50});

  RectTransform& screen = Element("Screen", nullptr, {400, 200}, {0, 0}, {0, 0}, {100, 100});
  engine::GameObject& copy = engine::Instantiate(templ, &screen);
  auto* copyPanel = dynamic_cast<RectTransform*>(copy.transform().GetChild(0));
  ASSERT_NE(copyPanel, nullptr);
  EXPECT_EQ(copyPanel->anchoredPosition(), glm::vec2(0, 50));
  // The pivot is on the top edge and sits 50 above the screen's bottom edge, so the strip fills y
  // from 100 to 150. Its width comes entirely from the new parent.
  ExpectCorners(*copyPanel, {100, 100}, {500, 150});
}

}  // namespace
}  // namespace ui_tests
