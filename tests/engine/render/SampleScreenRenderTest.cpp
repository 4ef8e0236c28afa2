// A sample screen with every sprite of the game, at the phone sizes the game targets. Run with
// STRAND_TEST_IMAGES=<folder> to keep the screenshots and look at them.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/render/GlUiFixture.h"

namespace render_test {
namespace {

using engine::Color;

// Lays out icons, a logo, a panel, a button and a progress bar, renders them once per screen size,
// and measures how much of a region differs from the background. Positions are in reference units,
// and scale() turns them into pixels, so one layout serves both sizes. Only the icons and the logo
// are checked; the rest is there for the picture. The size is set in the constructor, which
// GoogleTest runs before SetUp.
class SampleScreenRenderTest : public GlUiFixture, public testing::WithParamInterface<glm::ivec2> {
 protected:
  SampleScreenRenderTest() {
    screenWidth = GetParam().x;
    screenHeight = GetParam().y;
  }
};

// Whatever differs from this colour by more than the tolerance of 0.03 counts as drawn.
constexpr Color kBackground{0.16f, 0.22f, 0.36f, 1.0f};

TEST_P(SampleScreenRenderTest, EverySpriteShowsWhereItIsPlaced) {
  engine::Camera& camera = BlackCamera();
  camera.backgroundColor = kBackground;
  const std::vector<std::string> icons = {"hand",          "coin",          "gear", "sound_on",   "sound_off",
                                          "vibration_on",  "vibration_off", "star", "star_empty", "level_passed",
                                          "level_current", "level_future",  "play", "restart",    "close"};
  ImageAt({800, 300}, {0.5f, 1}, {1, 1, 1, 1}, "logo", {0, -80}).preserveAspect = true;
  struct Placed {
    std::string name;
    glm::vec2 centre;  ///< reference units from the lower left
  };
  std::vector<Placed> placed;
  const float cell = 200.0f;
  for (std::size_t i = 0; i < icons.size(); ++i) {
    // Five icons to a row, with rows going down: "star", at index 7, is in column 2 of row 1,
    // centred at (540, 1200).
    const glm::vec2 at(140.0f + cell * static_cast<float>(i % 5), 1400.0f - cell * static_cast<float>(i / 5));
    // Half the size of 160 is taken off to get from the cell's centre to the lower left corner.
    ImageAt({160, 160}, {0, 0}, {1, 1, 1, 1}, icons[i], at - glm::vec2(80.0f)).preserveAspect = true;
    placed.push_back({icons[i], at});
  }
  engine::Image& panel = ImageAt({900, 420}, {0.5f, 0}, {1, 1, 1, 1}, "panel", {0, 330});
  panel.imageType = engine::ImageType::Sliced;
  Label("<b>Level 12</b>  <color=#FFC800>★ 3</color>\n<i>Drag</i> to <u>steer</u>", 64, {820, 200}, {0.5f, 0.5f},
        {0, 60}, &panel.transform())
      .SetColor({0.15f, 0.15f, 0.2f, 1});
  engine::Image& button = ImageAt({600, 160}, {0.5f, 0}, {0.2f, 0.75f, 0.35f, 1}, "button", {0, 130});
  button.imageType = engine::ImageType::Sliced;
  Label("<b>PLAY</b>", 72, {600, 150}, {0.5f, 0.5f}, {0, 6}, &button.transform()).SetColor({1, 1, 1, 1});
  engine::Image& progress = ImageAt({700, 30}, {0.5f, 0}, {1.0f, 0.8f, 0.1f, 1}, "", {0, 60});
  progress.imageType = engine::ImageType::Filled;
  progress.fillMethod = engine::FillMethod::Horizontal;
  progress.SetFillAmount(0.6f);

  const engine::Bitmap image = Frame(std::to_string(screenWidth) + "x" + std::to_string(screenHeight));
  const float s = scale();
  for (const Placed& p : placed) {
    const glm::ivec2 c = p.centre * s;
    // Looks 60 units to each side, inside the icon's own 80, so neighbours 200 units away cannot
    // count.
    const int r = static_cast<int>(60 * s);
    const float ink = 1.0f - ShareNear(image, c.x - r, c.y - r, c.x + r, c.y + r, kBackground, 0.03f);
    EXPECT_GT(ink, 0.1f) << p.name << " drew nothing";
  }
  // The logo (a ring, empty in its middle) in its 800 × 300 box below the top edge.
  const glm::ivec2 logoMin = glm::vec2(140, 1920 - 80 - 300) * s;
  // The 800 wide box is centred on a width of 1080, so it runs from 140 to 940.
  const glm::ivec2 logoMax = glm::vec2(940, 1920 - 80) * s;
  EXPECT_GT(1.0f - ShareNear(image, logoMin.x, logoMin.y, logoMax.x, logoMax.y, kBackground, 0.03f), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, SampleScreenRenderTest,
                         testing::Values(glm::ivec2(540, 960), glm::ivec2(1080, 1920)),
                         [](const testing::TestParamInfo<glm::ivec2>& size) {
                           // Test names may hold only letters, digits and underscores, hence
                           // "540x960".
                           return std::to_string(size.param.x) + "x" + std::to_string(size.param.y);
                         });

}  // namespace
}  // namespace render_test
