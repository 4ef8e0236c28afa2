/*
 * Turns TrueType bytes into faces and bakes their glyphs into atlas textures. Load reads a file
 * and hands its bytes to FromBytes, which checks them before stb_truetype reads them and stores
 * the line metrics. Atlas and AtlasForDrawing both fill atlases_ through Bake, and baking_ holds
 * the sizes still being made on worker threads. Neither map has a lock: a worker touches only the
 * font bytes and its own new atlas, and the calling thread moves results across.
 */
#include "engine/render/FontAsset.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_set>

#include <stb_truetype.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Content.h"

namespace engine {
namespace {

// Built on the first call, so a font constructed during static initialisation finds it ready. It
// holds bare addresses and keeps no font alive.
std::unordered_set<const Font*>& LiveFonts() {
  static std::unordered_set<const Font*> live;
  return live;
}

constexpr int kMaxAtlasSide = 4096;

bool gBakeAside = false;

// Opening at the end makes tellg give the size. An empty file fails, and after a short read the
// buffer holds partial data, so callers use it only on true.
bool ReadFile(const std::filesystem::path& path, std::vector<unsigned char>& out) {
  // In one read of the known size: a font is hundreds of kilobytes.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size <= 0) return false;
  out.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(out.data()), size);
  return in.gcount() == size;
}

/// Whether every table the font's directory lists lies inside the bytes: stb_truetype trusts
/// them, so a cut-off file would have it read past the end.
bool TablesInside(const std::vector<unsigned char>& b) {
  // TrueType numbers are big-endian: bytes 1, 2 read as 258. Neither reader checks its position,
  // so the size tests below must come before the reads they cover.
  auto u16 = [&](std::size_t at) { return static_cast<std::size_t>(b[at] << 8 | b[at + 1]); };
  auto u32 = [&](std::size_t at) { return u16(at) << 16 | u16(at + 2); };
  if (b.size() < 12) return false;
  const std::size_t tables = u16(4);
  // A 12-byte header, then 16 bytes per table: 10 tables need at least 172 bytes.
  if (b.size() < 12 + tables * 16) return false;
  for (std::size_t i = 0; i < tables; ++i) {
    const std::size_t record = 12 + i * 16;
    if (u32(record + 8) + u32(record + 12) > b.size()) return false;
  }
  return true;
}

}  // namespace

// After stbtt_InitFont, info points into bytes, so the vector must not be changed or reallocated
// from then on.
struct FontAsset::Face {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
};

int FontAsset::AtlasSizeFor(float pixels) {
  // Up to 128: the atlas of a larger size is a 4096 square, 64 MB and a tenth of a second to
  // upload, for labels that are that big only while the camera sweeps past them.
  static constexpr std::array<int, 20> kSizes{8,  10, 12, 14, 16, 18, 20, 24, 28,  32,
                                              36, 40, 48, 56, 64, 72, 80, 96, 112, 128};
  // The quarter pixel of tolerance keeps a size just over a step on that step: 16.2 gives 16,
  // while 16.5 rounds up to 17 and takes 18.
  const auto* size = std::lower_bound(kSizes.begin(), kSizes.end(), static_cast<int>(std::ceil(pixels - 0.25f)));
  return size == kSizes.end() ? kSizes.back() : *size;
}

const GlyphQuad& FontAtlas::Glyph(char32_t codepoint) const {
  // Signed, so that control characters below 32 come out negative and fail the range test. 'A'
  // (65) gives 33.
  const auto index = static_cast<long>(codepoint) - kFirst;
  if (index >= 0 && index < kCount) return glyphs[static_cast<std::size_t>(index)];
  // The binary search relies on kSymbols being sorted. It returns the first entry not below the
  // code point, hence the equality test. U+2014, the second symbol, gives glyph 224 + 1 = 225.
  const auto* symbol = std::lower_bound(kSymbols.begin(), kSymbols.end(), codepoint);
  if (symbol != kSymbols.end() && *symbol == codepoint) {
    return glyphs[static_cast<std::size_t>(kCount + (symbol - kSymbols.begin()))];
  }
  return glyphs['?' - kFirst];
}

FontAsset::FontAsset() { LiveFonts().insert(this); }
FontAsset::~FontAsset() { LiveFonts().erase(this); }

// The cast is valid only for a FontAsset, and membership in the live set proves that. The pointer
// is compared as an address, not followed, before then.
const FontAsset* FontAsset::Of(const Font* font) {
  if (!font || !LiveFonts().contains(font)) return nullptr;
  return static_cast<const FontAsset*>(font);
}

const FontAsset* FontAsset::Default() { return Of(Assets::Load<const Font>("DejaVuSans").get()); }

std::shared_ptr<FontAsset> FontAsset::FromBytes(std::string name, std::vector<unsigned char> bytes) {
  auto face = std::make_unique<Face>();
  face->bytes = std::move(bytes);
  if (!TablesInside(face->bytes)) return nullptr;
  // Only a font starting at byte 0 is accepted: that is where TablesInside read the directory, and
  // Bake packs font index 0 of the same bytes.
  const int offset = stbtt_GetFontOffsetForIndex(face->bytes.data(), 0);
  if (offset != 0 || !stbtt_InitFont(&face->info, face->bytes.data(), offset)) return nullptr;
  auto font = std::make_shared<FontAsset>();
  font->name = std::move(name);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
  // The scale for a one-pixel em turns font units into fractions of the em: an ascent of 1536 in a
  // 2048-unit em becomes 0.75, or 12 pixels at size 16.
  const float perPixel = stbtt_ScaleForMappingEmToPixels(&face->info, 1.0f);
  font->ascent_ = static_cast<float>(ascent) * perPixel;
  font->descent_ = static_cast<float>(descent) * perPixel;
  font->lineGap_ = static_cast<float>(gap) * perPixel;
  // Moving the pointer leaves the Face where it is on the heap, so info still points at valid
  // bytes.
  font->face_ = std::move(face);
  return font;
}

std::shared_ptr<FontAsset> FontAsset::Load(std::string_view name) {
  std::vector<unsigned char> bytes;
  const std::optional<std::filesystem::path> path = Content::PathOf("fonts/" + std::string(name) + ".ttf");
  if (!path || !ReadFile(*path, bytes)) {
    Log::Error("Font '" + std::string(name) + "' cannot be read from content/fonts/" + std::string(name) + ".ttf");
    return nullptr;
  }
  std::shared_ptr<FontAsset> font = FromBytes(std::string(name), std::move(bytes));
  if (!font) {
    Log::Error("content/fonts/" + std::string(name) + ".ttf is not a TrueType font");
    return nullptr;
  }
  const std::string boldName = std::string(name) + "-Bold";
  std::vector<unsigned char> boldBytes;
  // A face that is itself bold looks for no further variant, so its bold() returns itself.
  if (name.find("-Bold") == std::string_view::npos) {
    if (const auto boldPath = Content::PathOf("fonts/" + boldName + ".ttf");
        boldPath && std::filesystem::exists(*boldPath)) {
      if (ReadFile(*boldPath, boldBytes)) font->bold_ = FromBytes(boldName, std::move(boldBytes));
      // Catches both a failed read and refused bytes; the regular face is still returned.
      if (!font->bold_) {
        Log::Error("content/fonts/" + boldName + ".ttf is not a readable TrueType font; bold text uses " +
                   std::string(name));
      }
    }
  }
  return font;
}

const FontAtlas& FontAsset::Atlas(int pixelSize) const {
  pixelSize = std::clamp(pixelSize, 4, 256);
  // Creates an empty slot for a new size, which must be filled before returning because
  // AtlasForDrawing dereferences every entry it finds. The atlas sits behind a pointer, so
  // references handed out survive later insertions.
  std::unique_ptr<FontAtlas>& slot = atlases_[pixelSize];
  if (slot) return *slot;
  if (const auto pending = baking_.find(pixelSize); pending != baking_.end()) {
    // Blocks until the worker is done rather than baking the same size twice. A future gives its
    // result once, so the entry is erased next.
    slot = pending->second.get();
    baking_.erase(pending);
  } else {
    slot = Bake(face_->bytes, name, pixelSize);
  }
  return *slot;
}

const FontAtlas& FontAsset::AtlasForDrawing(int pixelSize) const {
  pixelSize = std::clamp(pixelSize, 4, 256);
  if (const auto found = atlases_.find(pixelSize); found != atlases_.end()) return *found->second;
  // Collects every finished bake, not just the size asked for; the zero wait polls without
  // blocking.
  for (auto it = baking_.begin(); it != baking_.end();) {
    if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
    atlases_[it->first] = it->second.get();
    it = baking_.erase(it);
  }
  // Looked up again because the loop may just have delivered this size.
  if (const auto found = atlases_.find(pixelSize); found != atlases_.end()) return *found->second;
  // The face's first atlas has no stand-in.
  if (!gBakeAside || atlases_.empty()) return Atlas(pixelSize);
  // At most one bake runs per size, though different sizes may bake at the same time.
  if (!baking_.contains(pixelSize)) {
    // The bytes are shared by pointer and the name is copied. Destroying a future from std::async
    // waits for its thread, which is what keeps the pointer valid when the font is destroyed.
    baking_[pixelSize] = std::async(std::launch::async, [bytes = &face_->bytes, label = name, pixelSize] {
      std::unique_ptr<FontAtlas> baked = Bake(*bytes, label, pixelSize);
      baked->texture->PrepareMipLevels();
      return baked;
    });
  }
  // Meanwhile the next larger atlas (drawn down it stays sharp), or else the largest.
  const auto larger = atlases_.lower_bound(pixelSize);
  // With 24 and 64 baked, 40 draws from 64, and so does 96. The map cannot be empty here, so
  // rbegin is valid.
  return larger != atlases_.end() ? *larger->second : *atlases_.rbegin()->second;
}

// Applies to all faces. Bakes already running when it is turned off are still collected.
void FontAsset::BakeNewSizesAside(bool aside) { gBakeAside = aside; }

// Static and free of shared state, so it can run on a worker thread.
std::unique_ptr<FontAtlas> FontAsset::Bake(const std::vector<unsigned char>& bytes, const std::string& name,
                                           int pixelSize) {
  auto baked = std::make_unique<FontAtlas>();
  FontAtlas& atlas = *baked;
  atlas.pixelSize = pixelSize;
  constexpr std::size_t kGlyphs = FontAtlas::kCount + FontAtlas::kSymbols.size();
  std::array<stbtt_packedchar, kGlyphs> packed{};
  std::array<int, FontAtlas::kSymbols.size()> symbols{};
  std::copy(FontAtlas::kSymbols.begin(), FontAtlas::kSymbols.end(), symbols.begin());
  stbtt_pack_range ranges[2] = {};
  // STBTT_POINT_SIZE makes the packer scale by the em rather than by ascent to descent, matching
  // the metrics from FromBytes.
  ranges[0].font_size = ranges[1].font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize));
  ranges[0].first_unicode_codepoint_in_range = FontAtlas::kFirst;
  ranges[0].num_chars = FontAtlas::kCount;
  ranges[0].chardata_for_range = packed.data();
  ranges[1].array_of_unicode_codepoints = symbols.data();
  ranges[1].num_chars = static_cast<int>(symbols.size());
  // Both ranges write into one array, so the symbols follow Latin-1 in the order Glyph expects.
  ranges[1].chardata_for_range = packed.data() + FontAtlas::kCount;
  // Glyphs take under half an em square each on average: start there and grow until they fit.
  // Half squares between the squares (256 x 128, 256, 512 x 256...): a size just past a square
  // then takes half the memory and upload of the next one.
  int width = 128, height = 128;
  // Doubles the area each time. At 32 pixels the estimate is 32 * 32 * 246 / 2 = 125952, so
  // packing starts at 512 x 256 (131072).
  auto grow = [&width, &height] { (width == height ? width : height) *= 2; };
  while (width * height < pixelSize * pixelSize * static_cast<int>(kGlyphs) / 2 && height < kMaxAtlasSide) grow();
  std::vector<unsigned char> alpha;
  for (;; grow()) {
    alpha.assign(static_cast<std::size_t>(width) * height, 0);
    stbtt_pack_context context;
    // One texel of padding keeps filtered sampling from picking up a neighbouring glyph.
    if (!stbtt_PackBegin(&context, alpha.data(), width, height, 0, 1, nullptr)) break;
    const int ok = stbtt_PackFontRanges(&context, bytes.data(), 0, ranges, 2);
    stbtt_PackEnd(&context);
    // Packing fails if any glyph does not fit; at 4096 x 4096 the result is taken as it is.
    if (ok || height >= kMaxAtlasSide) break;
  }
  // Rows stay top first: texture coordinate t of the packer is then the texture's v.
  Bitmap image;
  image.width = width;
  image.height = height;
  image.pixels.resize(alpha.size() * 4);
  // White everywhere with coverage in alpha, so filtering at glyph edges does not mix in a dark
  // colour.
  for (std::size_t i = 0; i < alpha.size(); ++i) {
    image.pixels[i * 4 + 0] = image.pixels[i * 4 + 1] = image.pixels[i * 4 + 2] = 255;
    image.pixels[i * 4 + 3] = alpha[i];
  }
  atlas.texture = std::make_shared<Texture>();
  atlas.texture->name = name + " " + std::to_string(pixelSize) + "px";
  atlas.texture->wrap = TextureWrap::Clamp;
  atlas.texture->SetImage(std::move(image));
  for (int i = 0; i < static_cast<int>(kGlyphs); ++i) {
    // The pen starts at zero for each glyph, so the quad is relative to it and the x left
    // afterwards is the advance.
    float x = 0.0f, y = 0.0f;
    stbtt_aligned_quad q;
    stbtt_GetPackedQuad(packed.data(), width, height, i, &x, &y, &q, 0);
    GlyphQuad& g = atlas.glyphs[static_cast<std::size_t>(i)];
    // The packer's y runs down, so it is negated and top and bottom swap: y0 = -12, y1 = 3 becomes
    // -3 to 12. The texture's t swaps with it.
    g.min = {q.x0, -q.y1};
    g.max = {q.x1, -q.y0};
    g.uvMin = {q.s0, q.t1};
    g.uvMax = {q.s1, q.t0};
    g.advance = x;
  }
  return baked;
}

}  // namespace engine
