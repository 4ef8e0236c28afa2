/*
 * Checks where vertical and horizontal layout groups put their children, by comparing exact world
 * corners. The tests hang a group under the fixture's canvas, set its fields and run a layout
 * pass, either through a frame with Step or at once with Rebuild. Changing a field is followed by
 * a new pass before the corners are read again.
 */
#include <gtest/gtest.h>

#include "engine/ui/LayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui_tests {
namespace {

using engine::RectTransform;

/// Lower-left and upper-right corners of an element, in screen pixels.
std::pair<glm::vec2, glm::vec2> Box(const RectTransform& rt) {
  const auto c = rt.GetWorldCorners();
  return {glm::vec2(c[0]), glm::vec2(c[2])};
}

// A 400 x 600 group whose upper left corner is at (100, 900).
class LayoutFixture : public UiFixture {
 protected:
  // Pivot (0, 1) makes the anchored position the upper left corner, so the group spans (100, 300)
  // to (500, 900).
  RectTransform& Group() { return Element("Group", nullptr, {400, 600}, {0, 0}, {0, 1}, {100, 900}); }
};

TEST_F(LayoutFixture, VerticalGroupStacksFromTheTopInsidePaddingWithSpacing) {
  RectTransform& group = Group();
  auto& layout = group.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  // The order is left, right, top, bottom: A starts at x = 100 + 10 and its top is at 900 - 30 =
  // 870.
  layout.padding = {10, 20, 30, 0};
  layout.spacing = 5;
  layout.childForceExpandHeight = false;
  layout.childForceExpandWidth = false;
  RectTransform& a = Element("A", &group, {100, 100});
  RectTransform& hidden = Element("Hidden", &group, {100, 100});
  RectTransform& b = Element("B", &group, {50, 40}, glm::vec2(0.5f), {0, 0});  // pivot must not matter
  // An inactive child takes neither height nor spacing: B's top is 770 - 5 = 765, directly below
  // A.
  hidden.gameObject().SetActive(false);
  Step();

  EXPECT_EQ(Box(a), std::make_pair(glm::vec2(110, 770), glm::vec2(210, 870)));
  EXPECT_EQ(Box(b), std::make_pair(glm::vec2(110, 725), glm::vec2(160, 765)));

  layout.childAlignment = engine::Alignment::Bottom;  // centred across, packed at the bottom
  layout.Rebuild();
  // The padded width runs from 110 to 480, so its centre is 295 and B, 50 wide, starts at 270.
  // Bottom padding is 0, so B rests on y = 300 and A begins 5 above its top.
  EXPECT_EQ(Box(b), std::make_pair(glm::vec2(270, 300), glm::vec2(320, 340)));
  EXPECT_EQ(Box(a), std::make_pair(glm::vec2(245, 345), glm::vec2(345, 445)));
}

TEST_F(LayoutFixture, ControlledAndForceExpandedChildrenShareTheSpace) {
  RectTransform& group = Group();
  auto& layout = group.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  layout.childControlWidth = true;
  layout.childControlHeight = true;
  layout.spacing = 10;
  RectTransform& a = Element("A", &group, {100, 50});
  RectTransform& b = Element("B", &group, {50, 50});
  layout.Rebuild();
  // 400 - 150 - 10 = 240 free, 120 each; both fill the height.
  EXPECT_EQ(Box(a), std::make_pair(glm::vec2(100, 300), glm::vec2(320, 900)));
  EXPECT_EQ(Box(b), std::make_pair(glm::vec2(330, 300), glm::vec2(500, 900)));

  layout.childControlWidth = false;  // sizes stay, each sits in its share by the alignment
  layout.childAlignment = engine::Alignment::TopRight;
  // The controlled pass overwrote both sizes, so they are set back before the shares are measured
  // again.
  b.SetSizeDelta({50, 50});
  a.SetSizeDelta({100, 50});
  layout.Rebuild();
  EXPECT_EQ(Box(a).first.x, 320 - 100);
  EXPECT_EQ(Box(b).first.x, 500 - 50);

  layout.reverseArrangement = true;
  layout.Rebuild();
  // The shares swap places with their widths: B's 170 now covers 100 to 270 and A's 220 covers 280
  // to 500.
  EXPECT_EQ(Box(b).first.x, 270 - 50);
  EXPECT_EQ(Box(a).first.x, 500 - 100);
}

TEST_F(LayoutFixture, NestedGroupsAreLaidOutParentsFirstInOneFrame) {
  RectTransform& group = Group();
  auto& column = group.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  column.childControlWidth = true;
  column.childControlHeight = true;
  RectTransform& row = Element("Row", &group, {10, 10});
  // The second row takes half of the column's 600, which leaves 300 for the row under test.
  Element("Other row", &group, {10, 10});
  auto& rowLayout = row.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  rowLayout.childControlWidth = true;
  rowLayout.childControlHeight = true;
  RectTransform& cell = Element("Cell", &row, {10, 10});
  Element("Cell 2", &row, {10, 10});
  Step();
  // The row is 400 x 300 after the column's pass; its cells then split it in two.
  EXPECT_EQ(Box(row), std::make_pair(glm::vec2(100, 600), glm::vec2(500, 900)));
  EXPECT_EQ(Box(cell), std::make_pair(glm::vec2(100, 600), glm::vec2(300, 900)));
}

}  // namespace
}  // namespace ui_tests
