#pragma once
// FontAsset: a TrueType face from content/fonts/<name>.ttf with glyph atlases baked on demand,
// one per pixel size a label needs. Sizes are em sizes (points at one pixel per point). Glyphs
// cover Latin-1 (U+0020…U+00FF) and a few symbols a game's labels use (stars, arrows, ticks,
// typographic quotes and dashes); other characters show as '?'. A face named "X" finds its bold
// variant in "X-Bold.ttf" when there is one; otherwise bold runs use the regular face.

#include <array>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Font.h"

namespace engine {

class Texture;

/// One character as laid out: its quad relative to the pen on the baseline (y up, pixels),
/// its texture coordinates and how far it moves the pen.
struct GlyphQuad {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{0.0f};
  float advance = 0.0f;
};

class FontAtlas {
 public:
  static constexpr int kFirst = 32;
  static constexpr int kCount = 224;
  /// The symbols beyond Latin-1, in rising order.
  static constexpr std::array<char32_t, 22> kSymbols{0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026,
                                                     0x20AC, 0x2122, 0x2190, 0x2191, 0x2192, 0x2193, 0x2605, 0x2606,
                                                     0x2665, 0x266A, 0x2713, 0x2714, 0x2715, 0x2716};

  int pixelSize = 0;
  std::shared_ptr<Texture> texture;
  std::array<GlyphQuad, kCount + kSymbols.size()> glyphs{};  ///< Latin-1, then the symbols

  /// The glyph of a code point ('?' for ones outside the atlas).
  const GlyphQuad& Glyph(char32_t codepoint) const;
};

class FontAsset final : public Font {
 public:
  FontAsset();
  ~FontAsset();
  FontAsset(const FontAsset&) = delete;
  FontAsset& operator=(const FontAsset&) = delete;

  /// The face behind a font handle, or null for a font made in code without glyphs.
  static const FontAsset* Of(const Font* font);
  /// The face labels without a loaded font draw with (DejaVuSans, through the asset loader);
  /// null when it cannot be loaded.
  static const FontAsset* Default();
  /// Reads content/fonts/<name>.ttf; null, with an error, when it cannot.
  static std::shared_ptr<FontAsset> Load(std::string_view name);
  /// Reads a face from TrueType bytes; null when they are not a font.
  static std::shared_ptr<FontAsset> FromBytes(std::string name, std::vector<unsigned char> bytes);

  /// The atlas for glyphs of at least that em size in pixels (sizes go in steps of about an
  /// eighth, 8…128, so labels that change size, such as world-space ones, reuse a few atlases;
  /// larger glyphs are drawn from the 128 one, magnified), baked on first use. Glyphs of another
  /// size scale its quads.
  static int AtlasSizeFor(float pixels);
  /// The atlas of that em size in pixels (clamped to 4…256), baked on first use.
  const FontAtlas& Atlas(int pixelSize) const;
  /// For a frame being drawn: the atlas of that size when it is baked. Otherwise, while new
  /// sizes are baked aside, it is baked on a thread of its own (a large one takes longer than a
  /// frame) and the nearest baked atlas stands in, its glyphs scaled, until it is ready; a face's
  /// first atlas is baked at once. Without baking aside it is Atlas.
  const FontAtlas& AtlasForDrawing(int pixelSize) const;
  /// Whether AtlasForDrawing bakes new sizes aside: a game drawing real frames turns it on; off,
  /// text lays out the same however fast a thread runs (tests, headless runs).
  static void BakeNewSizesAside(bool aside);
  /// Above the baseline, below it (negative) and the gap between lines, per pixel of em size.
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }
  float lineGap() const { return lineGap_; }
  /// The bold variant; this face when there is none.
  const FontAsset& bold() const { return bold_ ? *bold_ : *this; }

 private:
  struct Face;
  static std::unique_ptr<FontAtlas> Bake(const std::vector<unsigned char>& bytes, const std::string& name,
                                         int pixelSize);

  std::unique_ptr<Face> face_;
  std::shared_ptr<FontAsset> bold_;
  float ascent_ = 0.8f;
  float descent_ = -0.2f;
  float lineGap_ = 0.0f;
  mutable std::map<int, std::unique_ptr<FontAtlas>> atlases_;
  /// Atlases baking on other threads; declared after face_, so they finish before it goes.
  mutable std::map<int, std::future<std::unique_ptr<FontAtlas>>> baking_;
};

}  // namespace engine
