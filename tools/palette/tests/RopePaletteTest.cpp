#include <gtest/gtest.h>

#include "tools/palette/src/RopePalette.h"

namespace {

// The shipped rope colours stay apart for every player: a new or retuned colour that comes too
// close to another, for normal or colour-blind vision, fails here.
TEST(RopePaletteTest, ShippedRopeColoursStayApartForEveryVision) {
  std::vector<std::string> problems;
  const auto colours = palette::LoadRopeColours(STRAND_CONTENT_DIR, problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  ASSERT_GE(colours.size(), 8u);
  std::vector<palette::Rgb> rgb;
  for (const auto& c : colours) rgb.push_back(c.colour);
  const struct {
    palette::Vision vision;
    double least;
  } aims[] = {{palette::Vision::Normal, 20.0},
              {palette::Vision::Protan, 8.0},
              {palette::Vision::Deutan, 8.0},
              {palette::Vision::Tritan, 8.0}};
  for (const auto& aim : aims) {
    const auto closest = palette::ClosestPair(rgb, aim.vision);
    EXPECT_GE(closest.difference, aim.least) << palette::VisionName(aim.vision) << ": " << colours[closest.first].name
                                             << " and " << colours[closest.second].name;
  }
}

}  // namespace
