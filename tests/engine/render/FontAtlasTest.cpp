// Glyph atlases while frames are drawn: a new size bakes on a thread of its own while the
// nearest baked size stands in, a face's first atlas is there at once, a size asked for outright
// waits for its bake instead of baking twice, and a face may go while a bake is under way.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "engine/render/FontAsset.h"
#include "engine/render/Texture.h"

namespace render_test {
namespace {

std::shared_ptr<engine::FontAsset> DejaVu() {
  const auto path = std::filesystem::path(__FILE__).parent_path() / "../../../content/fonts/DejaVuSans.ttf";
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return engine::FontAsset::FromBytes("DejaVuSans", std::move(bytes));
}

// Fonts baked aside as a windowed game bakes them, for one test.
class FontAtlasTest : public testing::Test {
 protected:
  FontAtlasTest() { engine::FontAsset::BakeNewSizesAside(true); }
  ~FontAtlasTest() override { engine::FontAsset::BakeNewSizesAside(false); }
};

// The drawing atlas of that size once its bake has landed; fails after ten seconds.
const engine::FontAtlas& WhenBaked(const engine::FontAsset& font, int size) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (font.AtlasForDrawing(size).pixelSize != size && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return font.AtlasForDrawing(size);
}

TEST_F(FontAtlasTest, ANewSizeBakesAsideWhileTheNearestBakedOneStandsIn) {
  const std::shared_ptr<engine::FontAsset> font = DejaVu();
  ASSERT_TRUE(font);
  EXPECT_EQ(font->AtlasForDrawing(32).pixelSize, 32) << "the first atlas has nothing to stand in for it";

  const engine::FontAtlas& standIn = font->AtlasForDrawing(64);
  EXPECT_EQ(standIn.pixelSize, 32);
  EXPECT_EQ(WhenBaked(*font, 64).pixelSize, 64);

  // Between two baked sizes the larger stands in; above them all, the largest.
  EXPECT_EQ(font->AtlasForDrawing(20).pixelSize, 32);
  EXPECT_EQ(font->AtlasForDrawing(96).pixelSize, 64);
  // Asked for outright, a size waits for its bake and is the same atlas afterwards.
  const engine::FontAtlas& direct = font->Atlas(20);
  EXPECT_EQ(direct.pixelSize, 20);
  EXPECT_EQ(&font->AtlasForDrawing(20), &direct);
  EXPECT_EQ(WhenBaked(*font, 96).pixelSize, 96);
}

TEST_F(FontAtlasTest, BakedAtlasesHoldEveryGlyphInsideTheirTexture) {
  const std::shared_ptr<engine::FontAsset> font = DejaVu();
  ASSERT_TRUE(font);
  font->AtlasForDrawing(8);
  for (int size : {8, 40, 96, 128}) {
    SCOPED_TRACE(size);
    const engine::FontAtlas& atlas = WhenBaked(*font, size);
    ASSERT_TRUE(atlas.texture);
    const int w = atlas.texture->width(), h = atlas.texture->height();
    // A square or a half square (twice as wide as high).
    EXPECT_TRUE(w == h || w == 2 * h) << w << " x " << h;
    for (char32_t c : {U'A', U'g', U'@', U'\u00FF', U'\u2605'}) {
      const engine::GlyphQuad& g = atlas.Glyph(c);
      EXPECT_GT(g.advance, 0.0f);
      EXPECT_GE(g.uvMin.x, 0.0f);
      EXPECT_LE(g.uvMax.x, 1.0f);
      EXPECT_GE(std::min(g.uvMin.y, g.uvMax.y), 0.0f);
      EXPECT_LE(std::max(g.uvMin.y, g.uvMax.y), 1.0f);
    }
  }
  EXPECT_EQ(engine::FontAsset::AtlasSizeFor(300.0f), 128) << "larger glyphs are magnified from the largest atlas";
  EXPECT_EQ(engine::FontAsset::AtlasSizeFor(100.0f), 112);
}

TEST_F(FontAtlasTest, AFaceMayGoWhileABakeIsUnderWay) {
  std::shared_ptr<engine::FontAsset> font = DejaVu();
  ASSERT_TRUE(font);
  font->AtlasForDrawing(16);
  EXPECT_EQ(font->AtlasForDrawing(128).pixelSize, 16);
  font.reset();  // waits for the bake, which reads the face's bytes
}

TEST_F(FontAtlasTest, WithoutBakingAsideEverySizeIsBakedWhenAskedFor) {
  engine::FontAsset::BakeNewSizesAside(false);
  const std::shared_ptr<engine::FontAsset> font = DejaVu();
  ASSERT_TRUE(font);
  for (int size : {24, 48, 12}) EXPECT_EQ(font->AtlasForDrawing(size).pixelSize, size);
}

}  // namespace
}  // namespace render_test
