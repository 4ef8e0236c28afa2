#include <gtest/gtest.h>

#include "tools/palette/src/ColourDifference.h"

namespace {

using palette::Lab;

struct Pair {
  Lab x, y;
  double expected;
};

// Reference pairs for CIEDE2000 from the formula's published test data: they exercise the hue
// wrap-around, the neutral (zero chroma) case and the blue rotation term.
TEST(Ciede2000Test, MatchesPublishedReferencePairs) {
  const Pair pairs[] = {
      {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
      {{50.0, 3.1571, -77.2803}, {50.0, 0.0, -82.7485}, 2.8615},
      {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
      {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
      {{50.0, 2.5, 0.0}, {61.0, -5.0, 29.0}, 22.8977},
      {{50.0, 2.5, 0.0}, {56.0, -27.0, -3.0}, 31.9030},
      {{50.0, 2.5, 0.0}, {58.0, 24.0, 15.0}, 19.4535},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
  };
  for (const Pair& p : pairs) {
    EXPECT_NEAR(palette::Ciede2000(p.x, p.y), p.expected, 1e-4);
    EXPECT_NEAR(palette::Ciede2000(p.y, p.x), p.expected, 1e-4) << "the difference is symmetric";
  }
}

TEST(ColourDifferenceTest, LabOfWhiteBlackAndPrimaries) {
  palette::Rgb white, red;
  ASSERT_TRUE(palette::ParseHex("#FFFFFF", white));
  ASSERT_TRUE(palette::ParseHex("#FF0000FF", red));
  EXPECT_NEAR(palette::ToLab(white).L, 100.0, 1e-3);
  EXPECT_NEAR(palette::ToLab(white).a, 0.0, 1e-3);
  EXPECT_NEAR(palette::ToLab({}).L, 0.0, 1e-9);
  const Lab r = palette::ToLab(red);
  EXPECT_NEAR(r.L, 53.24, 0.01);
  EXPECT_NEAR(r.a, 80.09, 0.02);
  EXPECT_NEAR(r.b, 67.20, 0.02);
  palette::Rgb bad;
  EXPECT_FALSE(palette::ParseHex("FF0000", bad));
  EXPECT_FALSE(palette::ParseHex("#GG0000", bad));
}

// Dichromats confuse colours along their confusion lines: red and green merge for protans and
// deutans, blue and green for tritans, while greys stay grey for everyone.
TEST(ColourDifferenceTest, SimulatedVisionMergesItsConfusionPairs) {
  const palette::Rgb red{0.8, 0.2, 0.1}, green{0.45, 0.45, 0.05}, grey{0.5, 0.5, 0.5};
  auto seen = [](const palette::Rgb& a, const palette::Rgb& b, palette::Vision v) {
    return palette::Ciede2000(palette::ToLab(palette::Simulate(a, v)), palette::ToLab(palette::Simulate(b, v)));
  };
  EXPECT_LT(seen(red, green, palette::Vision::Deutan), 0.5 * seen(red, green, palette::Vision::Normal));
  EXPECT_LT(seen(red, green, palette::Vision::Protan), 0.5 * seen(red, green, palette::Vision::Normal));
  for (auto v : {palette::Vision::Protan, palette::Vision::Deutan, palette::Vision::Tritan}) {
    EXPECT_LT(seen(grey, grey, v), 1e-9);
    EXPECT_LT(palette::Ciede2000(palette::ToLab(palette::Simulate(grey, v)), palette::ToLab(grey)), 1.5)
        << palette::VisionName(v);
  }
}

}  // namespace
