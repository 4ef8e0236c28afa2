#include "engine/render/FontAsset.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_set>

#include <stb_truetype.h>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Content.h"

namespace engine {
namespace {

std::unordered_set<const Font*>& LiveFonts() {
  static std::unordered_set<const Font*> live;
  return live;
}

constexpr int kMaxAtlasSide = 4096;

bool ReadFile(const std::filesystem::path& path, std::vector<unsigned char>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !out.empty();
}

}  // namespace

struct FontAsset::Face {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
};

const GlyphQuad& FontAtlas::Glyph(char32_t codepoint) const {
  const auto index = static_cast<long>(codepoint) - kFirst;
  if (index < 0 || index >= kCount) return glyphs['?' - kFirst];
  return glyphs[static_cast<std::size_t>(index)];
}

FontAsset::FontAsset() { LiveFonts().insert(this); }
FontAsset::~FontAsset() { LiveFonts().erase(this); }

const FontAsset* FontAsset::Of(const Font* font) {
  if (!font || !LiveFonts().contains(font)) return nullptr;
  return static_cast<const FontAsset*>(font);
}

std::shared_ptr<FontAsset> FontAsset::FromBytes(std::string name, std::vector<unsigned char> bytes) {
  auto face = std::make_unique<Face>();
  face->bytes = std::move(bytes);
  const int offset = stbtt_GetFontOffsetForIndex(face->bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&face->info, face->bytes.data(), offset)) return nullptr;
  auto font = std::make_shared<FontAsset>();
  font->name = std::move(name);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
  const float perPixel = stbtt_ScaleForMappingEmToPixels(&face->info, 1.0f);
  font->ascent_ = static_cast<float>(ascent) * perPixel;
  font->descent_ = static_cast<float>(descent) * perPixel;
  font->lineGap_ = static_cast<float>(gap) * perPixel;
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
  if (name.find("-Bold") == std::string_view::npos) {
    if (const auto boldPath = Content::PathOf("fonts/" + boldName + ".ttf");
        boldPath && std::filesystem::exists(*boldPath) && ReadFile(*boldPath, boldBytes)) {
      font->bold_ = FromBytes(boldName, std::move(boldBytes));
    }
  }
  return font;
}

const FontAtlas& FontAsset::Atlas(int pixelSize) const {
  pixelSize = std::clamp(pixelSize, 4, 256);
  std::unique_ptr<FontAtlas>& slot = atlases_[pixelSize];
  if (slot) return *slot;
  slot = std::make_unique<FontAtlas>();
  FontAtlas& atlas = *slot;
  atlas.pixelSize = pixelSize;
  std::array<stbtt_packedchar, FontAtlas::kCount> packed{};
  // Start from a side that fits the glyphs' area and grow until they fit.
  int side = 128;
  while (side * side < pixelSize * pixelSize * FontAtlas::kCount && side < kMaxAtlasSide) side *= 2;
  std::vector<unsigned char> alpha;
  for (;; side *= 2) {
    alpha.assign(static_cast<std::size_t>(side) * side, 0);
    stbtt_pack_context context;
    if (!stbtt_PackBegin(&context, alpha.data(), side, side, 0, 1, nullptr)) break;
    const int ok =
        stbtt_PackFontRange(&context, face_->bytes.data(), 0, STBTT_POINT_SIZE(static_cast<float>(pixelSize)),
                            FontAtlas::kFirst, FontAtlas::kCount, packed.data());
    stbtt_PackEnd(&context);
    if (ok || side >= kMaxAtlasSide) break;
  }
  // Rows stay top first: texture coordinate t of the packer is then the texture's v.
  Bitmap image;
  image.width = image.height = side;
  image.pixels.resize(alpha.size() * 4);
  for (std::size_t i = 0; i < alpha.size(); ++i) {
    image.pixels[i * 4 + 0] = image.pixels[i * 4 + 1] = image.pixels[i * 4 + 2] = 255;
    image.pixels[i * 4 + 3] = alpha[i];
  }
  atlas.texture = std::make_shared<Texture>();
  atlas.texture->name = name + " " + std::to_string(pixelSize) + "px";
  atlas.texture->wrap = TextureWrap::Clamp;
  atlas.texture->SetImage(std::move(image));
  for (int i = 0; i < FontAtlas::kCount; ++i) {
    float x = 0.0f, y = 0.0f;
    stbtt_aligned_quad q;
    stbtt_GetPackedQuad(packed.data(), side, side, i, &x, &y, &q, 0);
    GlyphQuad& g = atlas.glyphs[static_cast<std::size_t>(i)];
    g.min = {q.x0, -q.y1};
    g.max = {q.x1, -q.y0};
    g.uvMin = {q.s0, q.t1};
    g.uvMax = {q.s1, q.t0};
    g.advance = x;
  }
  return atlas;
}

}  // namespace engine
