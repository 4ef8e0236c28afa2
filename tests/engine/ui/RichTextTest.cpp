/*
 * Checks the parser that cuts tagged text into styled runs, the colour parser it goes with, and
 * the label component that shows the result. The parser tests compare run texts first, since the
 * style checks index into the runs. A style that no open tag sets stays empty instead of taking a
 * default.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui_tests {
namespace {

using engine::ParseRichText;

// Brackets make the run borders visible, so a wrong split fails even when the joined text is
// right.
std::string Texts(const std::vector<engine::TextRun>& runs) {
  std::string out;
  for (const auto& r : runs) out += "[" + r.text + "]";
  return out;
}

TEST(RichText, TagsSplitTheTextIntoStyledRuns) {
  const auto runs = ParseRichText("Get <color=#FF8000>+<b>5</b></color> coins", 40.0f);
  ASSERT_EQ(Texts(runs), "[Get ][+][5][ coins]");
  EXPECT_FALSE(runs[0].color.has_value());
  ASSERT_TRUE(runs[1].color.has_value());
  EXPECT_EQ(*runs[1].color, glm::vec4(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
  EXPECT_FALSE(runs[1].bold);
  EXPECT_TRUE(runs[2].bold);
  EXPECT_EQ(runs[2].color, runs[1].color);
  EXPECT_FALSE(runs[3].color.has_value());
}

TEST(RichText, SizesNestAndPercentagesUseTheBaseSize) {
  // The percentage is taken of the base size, 50% of 40 = 20. Closing the inner tag returns to the
  // enclosing 20, not to the base.
  const auto runs = ParseRichText("a<size=50%>b<size=10>c</size>d</size>e", 40.0f);
  ASSERT_EQ(Texts(runs), "[a][b][c][d][e]");
  EXPECT_FALSE(runs[0].size.has_value());
  EXPECT_EQ(runs[1].size, 20.0f);
  EXPECT_EQ(runs[2].size, 10.0f);
  EXPECT_EQ(runs[3].size, 20.0f);
  EXPECT_FALSE(runs[4].size.has_value());
}

TEST(RichText, AnythingButAWellFormedKnownTagStaysText) {
  // A known closing tag without a partner is dropped, so the rejected colour tag stays visible
  // while its closing tag vanishes. Names ignore case, and values may be quoted.
  const struct {
    const char* input;
    const char* shown;
  } cases[] = {
      {"1 < 2 > 0", "1 < 2 > 0"},
      {"<unknown>x", "<unknown>x"},
      {"<color=#12>x</color>", "<color=#12>x"},
      {"<color=nope>x", "<color=nope>x"},
      {"a</b>b", "ab"},
      {"<<b>x", "<x"},
      {"<size=-3>x", "<size=-3>x"},
      {"<b", "<b"},
      {"<color=\"red\">x", "x"},
      {"<B>x</B>", "x"},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const auto& run : ParseRichText(c.input, 36.0f)) shown += run.text;
    EXPECT_EQ(shown, c.shown) << c.input;
  }
}

TEST(RichText, ColourValues) {
  // The short form doubles each digit, so 8 becomes 88 hex, which is 136. With eight digits the
  // last two are alpha.
  EXPECT_EQ(engine::ParseColor("#F80"), glm::vec4(1.0f, 136.0f / 255.0f, 0.0f, 1.0f));
  EXPECT_EQ(engine::ParseColor("#00000080"), glm::vec4(0.0f, 0.0f, 0.0f, 128.0f / 255.0f));
  EXPECT_EQ(engine::ParseColor("Yellow"), glm::vec4(1, 1, 0, 1));
  EXPECT_FALSE(engine::ParseColor("#GG0000").has_value());
  EXPECT_FALSE(engine::ParseColor("").has_value());
}

TEST_F(UiFixture, LabelShowsTextWithoutTagsUnlessRichTextIsOff) {
  auto& label = Element("Label", nullptr, {200, 50}).gameObject().AddComponent<engine::Text>();
  label.SetText("<b>Level</b> 3");
  EXPECT_EQ(label.displayedText(), "Level 3");
  EXPECT_EQ(label.runs().size(), 2u);
  // Switching the flag parses the stored text again, without another SetText.
  label.SetRichText(false);
  EXPECT_EQ(label.displayedText(), "<b>Level</b> 3");
  label.SetText("");
  EXPECT_TRUE(label.runs().empty());
}

}  // namespace
}  // namespace ui_tests
