/*
 * Pins down the text produced from numbers and from templates with placeholders. Single values go
 * through FormatNumber with a short format code, and whole sentences through Format, which applies
 * the same codes inside its placeholders. Both report bad input to the log and still return usable
 * text, so the tests capture the log next to the result.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Format.h"

namespace ui_tests {
namespace {

using engine::FormatArg;
using engine::FormatNumber;

struct NumberCase {
  FormatArg value;
  const char* format;
  const char* expected;
};

// GoogleTest finds this by argument lookup in the type's own namespace and uses it to show a
// failing case as text.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << c.format << "\" -> \"" << c.expected << '"'; }

class NumericFormat : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumericFormat, FormatsLikeContentExpects) {
  engine::LogCapture log;
  EXPECT_EQ(FormatNumber(GetParam().value, GetParam().format), GetParam().expected);
  // A valid format must also stay silent; a correct result that came from a logged fallback would
  // fail here.
  EXPECT_TRUE(log.entries().empty()) << log.Text();
}

// Some rows hide a rule: -0.04 rounds to zero and loses its minus sign, F and N without digits use
// two decimals, and plain output turns to an exponent between 0.0001 and 0.00001.
INSTANTIATE_TEST_SUITE_P(
    Table, NumericFormat,
    ::testing::Values(
        // Fixed: halves away from zero, judged on the exact value.
        NumberCase{100.0f, "F1", "100.0"}, NumberCase{0.0f, "F1", "0.0"}, NumberCase{2.5, "F0", "3"},
        NumberCase{0.125, "F2", "0.13"}, NumberCase{0.15, "F1", "0.1"},  // 0.15 is just below a half
        NumberCase{-0.04, "F1", "0.0"}, NumberCase{-1.25, "f1", "-1.3"}, NumberCase{9.96, "F1", "10.0"},
        NumberCase{7, "F1", "7.0"}, NumberCase{3.14159, "F", "3.14"},
        // General: shortest digits that read back, floats by their own precision.
        NumberCase{10.0f, "", "10"}, NumberCase{0.1f, "G", "0.1"}, NumberCase{0.1, "", "0.1"},
        NumberCase{50.0f, "", "50"}, NumberCase{-2.5f, "", "-2.5"}, NumberCase{1e15, "", "1E+15"},
        NumberCase{123456789012345.0, "", "123456789012345"}, NumberCase{0.0001, "", "0.0001"},
        NumberCase{0.00001, "", "1E-05"}, NumberCase{1234.5678, "G3", "1.23E+03"},
        NumberCase{1234.5678, "G6", "1234.57"}, NumberCase{12345, "G3", "1.23E+04"}, NumberCase{-42, "", "-42"},
        NumberCase{0.0, "", "0"},
        // Others.
        NumberCase{1234567.891, "N2", "1,234,567.89"}, NumberCase{-1000, "N0", "-1,000"},
        NumberCase{999, "N", "999.00"}, NumberCase{42, "D5", "00042"}, NumberCase{-42, "D", "-42"},
        NumberCase{0.5f, "P0", "50 %"}, NumberCase{0.1234, "P1", "12.3 %"}, NumberCase{12345.678, "E2", "1.23E+004"},
        NumberCase{0.0, "E1", "0.0E+000"}, NumberCase{FormatArg("text"), "F1", "text"}));

TEST(NumericFormat, UnknownFormatLogsAndFallsBackToGeneral) {
  // The refused cases include a precision of three digits, D on a number with a fraction, and a
  // digit picture such as 0.00.
  const struct {
    FormatArg value;
    const char* format;
    const char* expected;
  } cases[] = {{2.5, "Q2", "2.5"}, {2.5, "F123", "2.5"}, {2.5, "D2", "2.5"}, {7, "0.00", "7"}, {1.5f, "Fx", "1.5"}};
  for (const auto& c : cases) {
    engine::LogCapture log;
    EXPECT_EQ(FormatNumber(c.value, c.format), c.expected) << c.format;
    EXPECT_TRUE(log.Contains(std::string("\"") + c.format + "\"", engine::LogLevel::Error)) << c.format;
  }
}

// A positive width pads on the left and a negative one on the right. In {{{0}}} the outer pairs
// become single braces around the value, giving {7}.
TEST(CompositeFormat, FillsPlaceholdersWithAlignmentAndNumericFormats) {
  EXPECT_EQ(engine::Format("Level {0}", 12), "Level 12");
  EXPECT_EQ(engine::Format("{0} FPS", 59.5f), "59.5 FPS");
  EXPECT_EQ(engine::Format("{0} %", 0.5f * 100.0f), "50 %");
  EXPECT_EQ(engine::Format("{1}/{0} {1}", 4, 3), "3/4 3");
  EXPECT_EQ(engine::Format("{0:F1} s|{1,5}|{1,-5}|", 1.25, "ab"), "1.3 s|   ab|ab   |");
  EXPECT_EQ(engine::Format("{{{0}}} {{}}", 7), "{7} {}");
  EXPECT_EQ(engine::Format("SCENE NAME: {0}", std::string("Level_3")), "SCENE NAME: Level_3");
  EXPECT_EQ(engine::Format("no items"), "no items");
  EXPECT_EQ(engine::Format("{0} %", 3, 4), "3 %") << "unused arguments are fine";
}

// One argument is passed, so {1} is out of range. The whole template comes back unchanged, never
// half filled, and exactly one log entry quotes it.
TEST(CompositeFormat, MalformedFormatLogsAndShowsTheRawText) {
  for (const char* bad : {"Level {0", "Level {1}", "Level }", "{x}", "{}", "{0,x}", "{-1}"}) {
    engine::LogCapture log;
    EXPECT_EQ(engine::Format(bad, 5), bad);
    EXPECT_EQ(log.Count(bad), 1) << bad << "\n" << log.Text();
  }
}

}  // namespace
}  // namespace ui_tests
