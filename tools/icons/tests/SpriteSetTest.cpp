// The sprite set as the game receives it: sizes, clean tintable pixels, margins, a 9-slice
// button that stretches without distortion, the manifest, and the committed files being the
// generator's current output.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "tools/icons/src/Manifest.h"
#include "tools/icons/src/Png.h"
#include "tools/icons/src/SpriteList.h"

namespace icons {
namespace {

// Renders every sprite once for the whole suite and shares the result. Tests get it through const
// references only, so none can change what a later one sees.
class SpriteSetTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    rendered_ = new std::vector<RenderedSprite>;
    for (const SpriteDef& def : Sprites()) rendered_->push_back(Render(def));
  }
  static void TearDownTestSuite() {
    delete rendered_;
    rendered_ = nullptr;
  }
  static const std::vector<RenderedSprite>& Rendered() { return *rendered_; }
  // The name must belong to a rendered sprite, because the search result is dereferenced without
  // comparing it to the end.
  static const RenderedSprite& Named(const std::string& name) {
    return *std::find_if(rendered_->begin(), rendered_->end(), [&](const auto& s) { return s.def->name == name; });
  }

 private:
  // Static because GoogleTest builds a new fixture object for each test; it holds the sprites only
  // between SetUpTestSuite and TearDownTestSuite.
  static std::vector<RenderedSprite>* rendered_;
};

std::vector<RenderedSprite>* SpriteSetTest::rendered_ = nullptr;

// A file that cannot be opened gives an empty vector, which the committed-files test uses to
// detect a missing sprite.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(SpriteSetTest, EverySpriteHasItsSizeAndAVisibleBody) {
  std::set<std::string> names;
  for (const RenderedSprite& sprite : Rendered()) {
    const std::string& name = sprite.def->name;
    EXPECT_TRUE(names.insert(name).second) << "duplicate " << name;
    EXPECT_EQ(sprite.image.width, sprite.def->size) << name;
    EXPECT_EQ(sprite.image.height, sprite.def->size) << name;
    std::uint8_t strongest = 0;
    // Pixels are four bytes, RGBA, so alpha sits at indices 3, 7, 11 and so on.
    for (std::size_t i = 3; i < sprite.image.rgba.size(); i += 4) strongest = std::max(strongest, sprite.image.rgba[i]);
    EXPECT_GE(strongest, 250) << name << " has no opaque part";
  }
  for (const char* required :
       {"hand",  "coin",       "gear",         "sound_on",     "sound_off",     "vibration_on", "vibration_off",
        "star",  "star_empty", "level_passed", "level_future", "level_current", "button",       "restart",
        "close", "play",       "square",       "soft_circle",  "glow",          "logo"}) {
    EXPECT_TRUE(names.contains(required)) << required;
  }
}

TEST_F(SpriteSetTest, TintableSpritesAreGreyEvenUnderTransparentPixels) {
  // A tint multiplies the sprite's colour, so any colour (or black under clear pixels, which
  // filtering pulls into the edges) would show as a fringe.
  for (const RenderedSprite& sprite : Rendered()) {
    if (!sprite.def->tintable) continue;
    const std::vector<std::uint8_t>& px = sprite.image.rgba;
    std::size_t offenders = 0;
    for (std::size_t i = 0; i < px.size(); i += 4) {
      // Alpha is deliberately not looked at: (200, 200, 200, 0) passes, while a cleared pixel (0,
      // 0, 0, 0) counts as an offender because its grey is below 128.
      if (px[i] != px[i + 1] || px[i] != px[i + 2] || px[i] < 128) ++offenders;
    }
    EXPECT_EQ(offenders, 0u) << sprite.def->name;
  }
}

TEST_F(SpriteSetTest, IconsKeepAClearMarginSoNothingIsCutOff) {
  for (const RenderedSprite& sprite : Rendered()) {
    if (sprite.def->fillsCanvas) continue;
    const Image& image = sprite.image;
    int touching = 0;
    // One index walks all four edges, which relies on the images being square, as the size test
    // checks. Corners are visited twice, so the count can exceed the number of pixels; only zero
    // matters.
    for (int i = 0; i < image.width; ++i) {
      for (const auto& [x, y] :
           {std::pair{i, 0}, std::pair{i, image.height - 1}, std::pair{0, i}, std::pair{image.width - 1, i}}) {
        if (image.At(x, y)[3] > 0) ++touching;
      }
    }
    EXPECT_EQ(touching, 0) << sprite.def->name;
  }
}

TEST_F(SpriteSetTest, NineSliceMiddleStretchesWithoutChange) {
  int sliced = 0;
  for (const RenderedSprite& sprite : Rendered()) {
    if (!sprite.def->border) continue;
    ++sliced;
    const NineSliceBorder& b = *sprite.def->border;
    const Image& image = sprite.image;
    // Strictly less leaves at least one middle column to stretch. It is an ASSERT because the
    // loops below use column b.left and row b.top as their references.
    ASSERT_LT(b.left + b.right, image.width) << sprite.def->name;
    ASSERT_LT(b.top + b.bottom, image.height) << sprite.def->name;
    // Stretching repeats the middle columns and rows, so each must equal its neighbour.
    int mismatches = 0;
    for (int y = 0; y < image.height; ++y) {
      // With width 96 and borders of 40, the middle is columns 40 to 55, so 41 to 55 are compared
      // with 40. Matching one reference column means they all match each other. The row loop below
      // does the same downwards.
      for (int x = b.left + 1; x < image.width - b.right; ++x) {
        if (!std::equal(image.At(x, y), image.At(x, y) + 4, image.At(b.left, y))) ++mismatches;
      }
    }
    for (int y = b.top + 1; y < image.height - b.bottom; ++y) {
      for (int x = 0; x < image.width; ++x) {
        if (!std::equal(image.At(x, y), image.At(x, y) + 4, image.At(x, b.top))) ++mismatches;
      }
    }
    EXPECT_EQ(mismatches, 0) << sprite.def->name;
  }
  // Without this, a set in which no sprite has a border would pass with nothing checked.
  EXPECT_GE(sliced, 1);
}

TEST_F(SpriteSetTest, HandPivotIsTheFingertip) {
  const RenderedSprite& hand = Named("hand");
  ASSERT_TRUE(hand.def->pivot);
  const Image& image = hand.image;
  // The top-most clearly visible pixel of the hand is the tip of the index finger (with its outline).
  int topX = -1;
  int topY = -1;
  // Scans down from the top row. The break leaves the row at its leftmost hit, and the topY test
  // in the loop condition then stops the outer loop.
  for (int y = 0; y < image.height && topY < 0; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.At(x, y)[3] > 128) {
        topX = x;
        topY = y;
        break;
      }
    }
  }
  const float pivotX = hand.def->pivot->x * static_cast<float>(image.width);
  // The pivot is a fraction of the image with y measured from the bottom, while rows count from
  // the top. A pivot y of 0.9 in a 256 pixel image is therefore row 25.6.
  const float pivotY = (1 - hand.def->pivot->y) * static_cast<float>(image.height);
  EXPECT_NEAR(pivotX, static_cast<float>(topX), 16);
  EXPECT_NEAR(pivotY, static_cast<float>(topY), 16);
}

TEST_F(SpriteSetTest, ManifestDescribesEachSprite) {
  const nlohmann::ordered_json manifest = Manifest(Rendered());
  const auto& entries = manifest.at("sprites");
  // Equal counts, together with the lookup of each name below, rule out leftover entries in the
  // manifest.
  ASSERT_EQ(entries.size(), Rendered().size());
  for (const RenderedSprite& sprite : Rendered()) {
    // at() throws when the name is missing, which GoogleTest reports as a failure of this test.
    const auto& entry = entries.at(sprite.def->name);
    EXPECT_EQ(entry.at("file"), sprite.def->name + ".png");
    EXPECT_EQ(entry.at("size"), nlohmann::ordered_json::array({sprite.image.width, sprite.image.height}));
    // Checks both directions: a border must be listed when the sprite has one and be absent when
    // it has none.
    EXPECT_EQ(entry.contains("border"), sprite.def->border.has_value()) << sprite.def->name;
    if (sprite.def->border) {
      EXPECT_EQ(entry.at("border").at("left"), sprite.def->border->left);
      EXPECT_EQ(entry.at("border").at("bottom"), sprite.def->border->bottom);
    }
    if (entry.contains("pivot")) {
      for (double v : entry.at("pivot")) {
        EXPECT_GE(v, 0.0);
        EXPECT_LE(v, 1.0);
      }
    }
  }
}

TEST_F(SpriteSetTest, DrawingIsDeterministic) {
  for (const RenderedSprite& sprite : Rendered()) {
    // Compares encoded bytes, so both the drawing and the PNG encoder have to repeat exactly.
    EXPECT_EQ(EncodePng(Render(*sprite.def).image), EncodePng(sprite.image)) << sprite.def->name;
  }
}

TEST_F(SpriteSetTest, CommittedSpritesAreTheGeneratorsOutput) {
  // Compared by pixel with a small tolerance, so another libm's last bit does not matter but a
  // forgotten regeneration does.
  const std::filesystem::path dir = STRAND_SPRITE_DIR;
  for (const RenderedSprite& sprite : Rendered()) {
    const std::vector<std::uint8_t> file = ReadFile(dir / (sprite.def->name + ".png"));
    ASSERT_FALSE(file.empty()) << sprite.def->name << ".png is missing; run icon_generator content/sprites";
    int w = 0;
    int h = 0;
    int channels = 0;
    // The final 4 makes stb_image return RGBA whatever the file stores, so the buffer lines up
    // byte for byte with the rendered pixels; channels only receives the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr) << sprite.def->name;
    EXPECT_EQ(w, sprite.image.width);
    EXPECT_EQ(h, sprite.image.height);
    int worst = 0;
    // With different sizes the index could run past the decoded buffer, so the pixels are skipped;
    // the size checks above have already failed by then.
    if (w == sprite.image.width && h == sprite.image.height) {
      // The bytes are widened to int before subtracting, so 100 against 103 gives 3 rather than
      // wrapping, and that is over the limit of 2.
      for (std::size_t i = 0; i < sprite.image.rgba.size(); ++i)
        worst = std::max(worst, std::abs(pixels[i] - sprite.image.rgba[i]));
    }
    stbi_image_free(pixels);
    EXPECT_LE(worst, 2) << sprite.def->name << ".png is stale; run icon_generator content/sprites";
  }
  const std::vector<std::uint8_t> json = ReadFile(dir / "sprites.json");
  // An ordered_json comparison includes key order, so a reordered manifest fails too. A missing or
  // malformed file makes parse throw, which also fails the test.
  EXPECT_EQ(nlohmann::ordered_json::parse(json.begin(), json.end()), Manifest(Rendered()));
}

}  // namespace
}  // namespace icons
