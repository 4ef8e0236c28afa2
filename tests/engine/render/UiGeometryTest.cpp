// UI geometry without a GPU: batching keeps draw order, and label layout (wrapping, alignment,
// carets, lines that do not fit).

#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/registry/EngineComponents.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiGeometry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/WorldFixture.h"

namespace render_test {
namespace {

class UiGeometryTest : public testing_support::WorldFixture {
 protected:
  UiGeometryTest() {
    engine::RegisterEngineComponents();
    engine::GameObject& go = engine::GameObject::Create("Canvas");
    go.AddComponent<engine::RectTransform>();
    canvas = &go.AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;  // no screen: one unit per pixel
    canvas->rectTransform().SetSizeDelta({1000, 1000});
  }
  ~UiGeometryTest() override { engine::Assets::Clear(); }

  engine::RectTransform& Element(glm::vec2 size) {
    engine::GameObject& go = engine::GameObject::Create("element", &canvas->transform());
    auto& rt = go.AddComponent<engine::RectTransform>();
    rt.SetSizeDelta(size);
    return rt;
  }
  engine::Image& Img(const char* sprite) {
    auto& image = Element({50, 50}).gameObject().AddComponent<engine::Image>();
    if (sprite) image.sprite = engine::Assets::Load<const engine::Sprite>(sprite);
    return image;
  }
  engine::Text& Label(const std::string& text, glm::vec2 size, engine::Alignment alignment) {
    auto& label = Element(size).gameObject().AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(40);
    label.alignment = alignment;
    return label;
  }

  engine::Canvas* canvas = nullptr;
};

/// The texture each triangle of the list samples (null: untextured), in draw order.
std::vector<const engine::Texture*> TrianglesTextures(const engine::DrawList& list) {
  std::vector<const engine::Texture*> out;
  for (const engine::DrawBatch& batch : list.batches()) {
    for (std::uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; i += 3) {
      const bool textured = list.vertices()[list.indices()[i]].textured > 0.0f;
      out.push_back(textured ? batch.texture.get() : nullptr);
    }
  }
  return out;
}

TEST_F(UiGeometryTest, SpritesOfAPageAndPlainRectanglesShareABatchAndLabelsKeepHierarchyOrder) {
  engine::Image& coin = Img("coin");
  Img(nullptr);
  engine::Image& panel = Img("panel");
  panel.imageType = engine::ImageType::Sliced;
  panel.rectTransform().SetSizeDelta({300, 200});
  engine::Text& label = Label("Hi", {200, 100}, engine::Alignment::Center);
  Img("gear");
  engine::DrawList list;
  engine::AppendCanvas(list, *canvas, glm::mat4(1.0f), 1.0f);

  const engine::SpriteAsset* coinAsset = engine::SpriteAsset::Of(coin.sprite.get());
  const engine::SpriteAsset* panelAsset = engine::SpriteAsset::Of(panel.sprite.get());
  ASSERT_TRUE(coinAsset && panelAsset);
  EXPECT_EQ(coinAsset->texture, panelAsset->texture) << "the game's sprites share an atlas page";
  EXPECT_NE(coinAsset->uvMin, panelAsset->uvMin);
  // The coin, the plain rectangle and the panel; the label; the gear.
  ASSERT_EQ(list.batches().size(), 3u);

  // Every triangle still samples what its element draws with, in hierarchy order: the coin (2),
  // the plain rectangle (2), the panel's 9 cells (18), two glyphs (4), the gear (2).
  const engine::Texture* page = coinAsset->texture.get();
  const float labelScale = label.transform().lossyScale().x;  // as the canvas lays it out
  const engine::Texture* glyphs = engine::LayoutText(label, labelScale).glyphs.at(0).texture.get();
  std::vector<const engine::Texture*> expected(2, page);
  expected.insert(expected.end(), 2, nullptr);
  expected.insert(expected.end(), 18, page);
  expected.insert(expected.end(), 4, glyphs);
  expected.insert(expected.end(), 2, page);
  EXPECT_EQ(TrianglesTextures(list), expected);

  // The coin's texture coordinates are its area of the page.
  const engine::DrawVertex& lowerLeft = list.vertices()[0];
  EXPECT_EQ(lowerLeft.uv, coinAsset->uvMin);
  EXPECT_EQ(list.vertices()[2].uv, coinAsset->uvMax);
}

TEST_F(UiGeometryTest, LabelsWrapAlignAndPlaceTheCaret) {
  engine::Text& left = Label("alpha beta gamma", {200, 300}, engine::Alignment::TopLeft);
  const engine::TextLayout wrapped = engine::LayoutText(left, 1.0f);
  const engine::Rect rect = left.rectTransform().rect();
  EXPECT_GT(wrapped.bounds.height, 2.5f * 40.0f) << "three lines in 200 units";
  EXPECT_LE(wrapped.bounds.x + wrapped.bounds.width, rect.x + rect.width + 0.5f);
  EXPECT_NEAR(wrapped.bounds.x, rect.x, 0.5f);
  EXPECT_NEAR(wrapped.bounds.y + wrapped.bounds.height, rect.y + rect.height, 0.5f) << "at the top";

  const engine::Text& right = Label("alpha", {600, 100}, engine::Alignment::BottomRight);
  const engine::TextLayout r = engine::LayoutText(right, 1.0f);
  const engine::Rect rr = right.rectTransform().rect();
  EXPECT_NEAR(r.bounds.x + r.bounds.width, rr.x + rr.width, 0.5f);
  EXPECT_NEAR(r.bounds.y, rr.y, 0.5f);

  // One caret place per character and one after the last, left to right on a line.
  ASSERT_EQ(r.caretFoot.size(), 6u);
  for (std::size_t i = 1; i < r.caretFoot.size(); ++i) EXPECT_GT(r.caretFoot[i].x, r.caretFoot[i - 1].x);
  EXPECT_NEAR(r.caretFoot.back().x, rr.x + rr.width, 0.5f);

  // A newline starts a line even when there is room; an empty label has a caret at its start.
  const engine::TextLayout lines = engine::LayoutText(Label("a\nb", {600, 300}, engine::Alignment::Left), 1.0f);
  EXPECT_LT(lines.caretFoot[2].y, lines.caretFoot[0].y - 30.0f);
  const engine::TextLayout empty = engine::LayoutText(Label("", {600, 300}, engine::Alignment::Center), 1.0f);
  EXPECT_TRUE(empty.glyphs.empty());
  EXPECT_EQ(empty.caretFoot.size(), 1u);
}

TEST_F(UiGeometryTest, TruncatedLabelsDropTheLinesThatDoNotFitWhole) {
  // Three lines: "one", "two" (after a newline) and "three" (wrapped off "two"): 3, 6 and 11
  // glyphs for one, two and three lines.
  const std::string text = "one\ntwo three";
  const std::size_t glyphsOfLines[] = {0, 3, 6, 11};
  const float lineHeight =
      engine::LayoutText(Label("one", {1000, 1000}, engine::Alignment::TopLeft), 1.0f).bounds.height;
  ASSERT_GT(lineHeight, 40.0f);
  struct Case {
    float linesHigh;  ///< the rect's height in lines
    engine::Alignment alignment;
    engine::VerticalOverflow overflow;
    int shown;  ///< lines drawn
  };
  using A = engine::Alignment;
  using O = engine::VerticalOverflow;
  const Case cases[] = {
      {2.5f, A::TopLeft, O::Truncate, 2}, {2.5f, A::Center, O::Truncate, 2},     {2.5f, A::BottomLeft, O::Truncate, 2},
      {3.0f, A::Center, O::Truncate, 3},  {1.0f, A::BottomLeft, O::Truncate, 1}, {0.9f, A::Center, O::Truncate, 0},
      {0.9f, A::TopLeft, O::Overflow, 3}, {2.5f, A::Center, O::Overflow, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.linesHigh << " lines high, alignment " << static_cast<int>(c.alignment)
                                    << (c.overflow == O::Truncate ? ", truncated" : ", overflowing"));
    engine::Text& label = Label(text, {120, c.linesHigh * lineHeight}, c.alignment);
    label.verticalOverflow = c.overflow;
    const engine::TextLayout layout = engine::LayoutText(label, 1.0f);
    const engine::Rect rect = label.rectTransform().rect();
    EXPECT_EQ(layout.glyphs.size(), glyphsOfLines[c.shown]);
    EXPECT_NEAR(layout.bounds.height, static_cast<float>(c.shown) * lineHeight, 0.5f);
    if (c.shown == 0) continue;
    // The block of lines shown sits in the rect as aligned, overflowing or not.
    const float freeAbove = (rect.height - layout.bounds.height) * engine::AlignmentFraction(c.alignment).y;
    EXPECT_NEAR(layout.bounds.y + layout.bounds.height, rect.y + rect.height - freeAbove, 0.5f);
    if (c.overflow == O::Overflow) continue;
    for (const engine::PlacedGlyph& g : layout.glyphs) {
      EXPECT_GE(g.corners[0].y, rect.y - 0.5f);
      EXPECT_LE(g.corners[1].y, rect.y + rect.height + 0.5f);
    }
    // A caret in a dropped line waits at the end of the last line shown, inside the label.
    const glm::vec2 caret = layout.caretFoot.back();
    EXPECT_GE(caret.y, rect.y - 0.5f);
    EXPECT_LE(caret.y, rect.y + rect.height);
  }
}

}  // namespace
}  // namespace render_test
