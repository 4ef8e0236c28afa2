/*
 * Describes the GL state of a draw as a small value, GlDrawState, and applies, logs and names it.
 * Key packs a state into one integer, by which GlDrawStateLog tells states apart over its lifetime
 * and within a frame. DrawStateName and ParseDrawState convert a state to text and back through
 * the same name tables, so a name changed in a table changes both directions. ApplyBlend and
 * ApplyDepth set the GL side, and SurfaceDefines turns a surface variant into shader defines.
 */
#include "engine/render/gl/GlDrawState.h"

#include <array>
#include <charconv>
#include <utility>
#include <vector>

#include "engine/platform/Gl.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

using namespace surface_bits;

// n & (n - 1) clears the lowest set bit, so only a power of two leaves 0: 8 & 7 is 0, but 6 & 5 is
// 4. Zero and negative sizes are ruled out first.
constexpr bool PowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// A two-way table between enum values and their names, searched linearly. Names must be unique
// within a table and free of spaces, and pass names of colons too, since ParseDrawState splits on
// those.
template <class E, std::size_t N>
struct Names {
  std::array<std::pair<E, std::string_view>, N> entries;

  std::string_view Of(E value) const {
    for (const auto& [e, name] : entries) {
      if (e == value) return name;
    }
    // A value left out of the table prints as "?", which Parse then rejects.
    return "?";
  }
  std::optional<E> Parse(std::string_view name) const {
    for (const auto& [e, text] : entries) {
      if (text == name) return e;
    }
    return std::nullopt;
  }
};

constexpr Names<GlPass, 8> kPasses{{{{GlPass::Surface, "surface"},
                                     {GlPass::Shadow, "shadow"},
                                     {GlPass::Sky, "sky"},
                                     {GlPass::DrawList, "draw-list"},
                                     {GlPass::BloomBright, "bloom-bright"},
                                     {GlPass::BloomBlur, "bloom-blur"},
                                     {GlPass::Composite, "composite"},
                                     {GlPass::VignetteOverFrame, "vignette-over-frame"}}}};
constexpr Names<GlBlend, 4> kBlends{{{{GlBlend::Off, "off"},
                                      {GlBlend::Alpha, "alpha"},
                                      {GlBlend::Additive, "additive"},
                                      {GlBlend::OverFrame, "over-frame"}}}};
constexpr Names<GlDepth, 4> kDepths{{{{GlDepth::Off, "off"},
                                      {GlDepth::Write, "write"},
                                      {GlDepth::Test, "test"},
                                      {GlDepth::TestLessEqual, "test-less-equal"}}}};
constexpr Names<GlTarget, 4> kTargets{{{{GlTarget::Screen, "screen"},
                                        {GlTarget::SceneImage, "scene"},
                                        {GlTarget::ShadowMap, "shadow-map"},
                                        {GlTarget::BloomImage, "bloom"}}}};

// Variant flags that are one bit each, per pass.
struct Flag {
  int bit;
  std::string_view name;
};
// The order matters: VariantName prints flags in this order and puts fog and lights just before
// kGlossy.
constexpr std::array<Flag, 5> kSurfaceFlags{
    {{kUnlit, "unlit"}, {kTextured, "textured"}, {kShadows, "shadows"}, {kGlossy, "glossy"}, {kGraded, "graded"}}};
constexpr std::array<Flag, 4> kCompositeFlags{{{composite_bits::kBloom, "bloom"},
                                               {composite_bits::kVignette, "vignette"},
                                               {composite_bits::kOutline, "outline"},
                                               {composite_bits::kScaled, "scaled"}}};
constexpr std::array<Flag, 1> kDrawListFlags{{{1, "textured"}}};
// The index is the fog mode as stored in the variant's two fog bits; mode 0 means no fog and has
// no name.
constexpr std::array<std::string_view, 4> kFogNames{"", "fog-linear", "fog-exp", "fog-exp2"};
// The highest light count ParseVariant accepts; the field itself is three bits wide.
constexpr int kMaxLights = 4;

// Empty parts are dropped, so repeated separators count as one and an empty text gives no parts.
// The parts are views into text and must not outlive its characters.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (!text.empty()) {
    const std::size_t end = text.find(separator);
    const std::string_view part = text.substr(0, end);
    if (!part.empty()) parts.push_back(part);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return parts;
}

// The result points into the table passed in, so that table must outlive it; null means no flag
// has that name.
template <std::size_t N>
const Flag* FindFlag(const std::array<Flag, N>& flags, std::string_view name) {
  for (const Flag& flag : flags) {
    if (flag.name == name) return &flag;
  }
  return nullptr;
}

// Bits without a name are left out, and passes without a flag table give an empty string. A
// surface variant with kTextured, kGlossy, fog mode 2 and three lights reads
// "textured,fog-exp,lights-3,glossy".
std::string VariantName(GlPass pass, int variant) {
  std::vector<std::string> names;
  auto flags = [&](const auto& table) {
    for (const Flag& flag : table) {
      if (variant & flag.bit) names.emplace_back(flag.name);
    }
  };
  if (pass == GlPass::Surface) {
    // In the order the bits rise, fog and lights where their bits sit.
    for (const Flag& flag : kSurfaceFlags) {
      if (flag.bit == kGlossy) {
        const int fog = (variant >> kFogShift) & 3;
        if (fog) names.emplace_back(kFogNames[static_cast<std::size_t>(fog)]);
        const int lights = (variant >> kLightShift) & 7;
        if (lights) names.push_back("lights-" + std::to_string(lights));
      }
      if (variant & flag.bit) names.emplace_back(flag.name);
    }
  } else if (pass == GlPass::Composite) {
    flags(kCompositeFlags);
  } else if (pass == GlPass::DrawList) {
    flags(kDrawListFlags);
  }
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ",") + name;
  return text;
}

// The reverse of VariantName, with names accepted in any order. Empty text is variant 0. One
// unknown name fails the whole parse, and for a pass without a flag table every name is unknown.
std::optional<int> ParseVariant(GlPass pass, std::string_view text) {
  int variant = 0;
  for (std::string_view name : Split(text, ',')) {
    const Flag* flag = nullptr;
    if (pass == GlPass::Surface) {
      flag = FindFlag(kSurfaceFlags, name);
      if (!flag) {
        int lights = 0;
        if (name.starts_with("lights-")) {
          const std::string_view digits = name.substr(7);
          const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), lights);
          // The end check refuses trailing characters, so "lights-2x" fails, as do "lights-0" and
          // "lights-5" by range.
          if (error != std::errc() || end != digits.data() + digits.size() || lights < 1 || lights > kMaxLights) {
            return std::nullopt;
          }
          variant |= lights << kLightShift;
          continue;
        }
        bool fog = false;
        for (std::size_t mode = 1; mode < kFogNames.size(); ++mode) {
          if (kFogNames[mode] == name) {
            variant |= static_cast<int>(mode) << kFogShift;
            fog = true;
          }
        }
        if (fog) continue;
      }
    } else if (pass == GlPass::Composite) {
      flag = FindFlag(kCompositeFlags, name);
    } else if (pass == GlPass::DrawList) {
      flag = FindFlag(kDrawListFlags, name);
    }
    if (!flag) return std::nullopt;
    variant |= flag->bit;
  }
  return variant;
}

std::string TextureName(const GlTextureKind& t) {
  if (!t.present) return "none";
  // The suffix names the side that is not a power of two: 256 x 100 gives "npot-height".
  std::string size = t.potWidth && t.potHeight     ? "pot"
                     : !t.potWidth && !t.potHeight ? "npot"
                     : t.potWidth                  ? "npot-height"
                                                   : "npot-width";
  return std::string(t.point ? "point" : "bilinear") + "," + (t.repeat ? "repeat" : "clamp") + "," + size + "," +
         (t.mipmapped ? "mips" : "single");
}

// Takes exactly the four fields TextureName writes, in its order; "none" gives a default
// GlTextureKind.
std::optional<GlTextureKind> ParseTexture(std::string_view text) {
  GlTextureKind t;
  if (text == "none") return t;
  const std::vector<std::string_view> parts = Split(text, ',');
  if (parts.size() != 4) return std::nullopt;
  t.present = true;
  if (parts[0] != "point" && parts[0] != "bilinear") return std::nullopt;
  t.point = parts[0] == "point";
  if (parts[1] != "repeat" && parts[1] != "clamp") return std::nullopt;
  t.repeat = parts[1] == "repeat";
  // Only sides that are not powers of two are written; the others keep the defaults of
  // GlTextureKind.
  if (parts[2] == "npot") {
    t.potWidth = t.potHeight = false;
  } else if (parts[2] == "npot-width") {
    t.potWidth = false;
  } else if (parts[2] == "npot-height") {
    t.potHeight = false;
  } else if (parts[2] != "pot") {
    return std::nullopt;
  }
  if (parts[3] != "mips" && parts[3] != "single") return std::nullopt;
  t.mipmapped = parts[3] == "mips";
  return t;
}

}  // namespace

GlTextureKind GlTextureKind::Of(const Texture& texture) {
  GlTextureKind kind;
  kind.present = true;
  kind.point = texture.filter == TextureFilter::Point;
  kind.repeat = texture.wrap == TextureWrap::Repeat;
  kind.potWidth = PowerOfTwo(texture.width());
  kind.potHeight = PowerOfTwo(texture.height());
  // GlResources gives a filtered texture its smaller copies, down to 1 x 1.
  kind.mipmapped = !kind.point && (texture.width() > 1 || texture.height() > 1);
  return kind;
}

// Pass, blend, depth and target take four bits each, so their enum values must stay below 16 or
// they run into the next field. Texture traits and softShadows fill bits 16 to 22, and the variant
// the upper half. A field added to the state needs bits of its own here, or the log takes two
// different states for one.
std::uint64_t GlDrawState::Key() const {
  const auto bit = [](bool b, int at) { return static_cast<std::uint64_t>(b) << at; };
  return static_cast<std::uint64_t>(pass) | static_cast<std::uint64_t>(blend) << 4 |
         static_cast<std::uint64_t>(depth) << 8 | static_cast<std::uint64_t>(target) << 12 | bit(texture.present, 16) |
         bit(texture.point, 17) | bit(texture.repeat, 18) | bit(texture.potWidth, 19) | bit(texture.potHeight, 20) |
         bit(texture.mipmapped, 21) | bit(softShadows, 22) |
         static_cast<std::uint64_t>(static_cast<unsigned>(variant)) << 32;
}

// The texture and softShadows keep their defaults; a caller that needs them sets them afterwards.
GlDrawState MakeDrawState(GlPass pass, int variant, GlBlend blend, GlDepth depth, GlTarget target) {
  GlDrawState state;
  state.pass = pass;
  state.variant = variant;
  state.blend = blend;
  state.depth = depth;
  state.target = target;
  return state;
}

// A run of equal states costs one comparison. Otherwise keys_ tells whether the state is new to
// this log, and frameKeys_ whether it is new to the frame. A state first noted while preparing
// enters keys_ only, so when a frame draws it later it is listed in frameStates_ but not in
// newInFrames_.
void GlDrawStateLog::Note(const GlDrawState& state) {
  const std::uint64_t key = state.Key();
  if (key == last_) return;
  last_ = key;
  const bool first = keys_.insert(key).second;
  if (first && onFirstDraw) onFirstDraw(state);
  // The order of the test matters: while preparing, the key must not enter frameKeys_, or the
  // frame's own draw of that state would go unlisted.
  if (preparing_ || !frameKeys_.insert(key).second) return;
  frameStates_.push_back(state);
  if (first) newInFrames_.push_back(state);
}

void GlDrawStateLog::SetPreparing(bool preparing) {
  preparing_ = preparing;
  // Forgets the last key, or a state prepared last and drawn first would be skipped as a repeat
  // and missed in the frame's list. Key leaves bits 23 to 31 clear, so all ones matches no state.
  last_ = ~0ull;
}

void ApplyBlend(GlBlend blend) {
  // The mask is set on each call, so the next blend mode undoes it. OverFrame leaves the alpha
  // already in the framebuffer untouched.
  gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, blend != GlBlend::OverFrame);
  switch (blend) {
    case GlBlend::Off: gl::Disable(GL_BLEND); return;
    // With a source alpha of 0.25, Alpha gives a quarter of the source plus three quarters of the
    // destination, and Additive a quarter of the source plus all of the destination. OverFrame
    // adds the source colour unscaled, so that colour must already be multiplied by its alpha.
    case GlBlend::Alpha: gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); break;
    case GlBlend::Additive: gl::BlendFunc(GL_SRC_ALPHA, GL_ONE); break;
    case GlBlend::OverFrame: gl::BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
  }
  gl::Enable(GL_BLEND);
}

void ApplyDepth(GlDepth depth) {
  if (depth == GlDepth::Off) {
    gl::Disable(GL_DEPTH_TEST);
  } else {
    gl::Enable(GL_DEPTH_TEST);
  }
  // With the depth test off GL writes no depth whatever the mask says, but glClear obeys the mask,
  // so it stays open for Off. Test and TestLessEqual compare without writing.
  gl::DepthMask(depth == GlDepth::Off || depth == GlDepth::Write);
  gl::DepthFunc(depth == GlDepth::TestLessEqual ? GL_LEQUAL : GL_LESS);
}

// Flags are defined only when set, while FOG_MODE and LIGHT_COUNT are always defined, with 0 for
// none.
std::string SurfaceDefines(int variant) {
  std::string defines;
  if (variant & kUnlit) defines += "#define UNLIT\n";
  if (variant & kTextured) defines += "#define TEXTURED\n";
  if (variant & kShadows) defines += "#define SHADOWS\n";
  if (variant & kGlossy) defines += "#define GLOSSY\n";
  if (variant & kGraded) defines += "#define GRADED\n";
  defines += "#define FOG_MODE " + std::to_string((variant >> kFogShift) & 3) + "\n";
  defines += "#define LIGHT_COUNT " + std::to_string((variant >> kLightShift) & 7) + "\n";
  return defines;
}

// Fields are separated by single spaces, in the order ParseDrawState reads them, for example
// "draw-list:textured alpha test screen bilinear,clamp,pot,mips". The variant and its colon are
// left out when it has no names.
std::string DrawStateName(const GlDrawState& s) {
  std::string name(kPasses.Of(s.pass));
  const std::string variant = VariantName(s.pass, s.variant);
  if (!variant.empty()) name += ":" + variant;
  name += " ";
  name += kBlends.Of(s.blend);
  name += " ";
  name += kDepths.Of(s.depth);
  name += " ";
  name += kTargets.Of(s.target);
  name += " " + TextureName(s.texture);
  if (s.softShadows) name += " soft-shadows";
  return name;
}

std::optional<GlDrawState> ParseDrawState(std::string_view name) {
  const std::vector<std::string_view> parts = Split(name, ' ');
  // This also turns away an empty name before parts[0] is read. A sixth part can only be
  // "soft-shadows", so the count alone decides the flag below.
  if (parts.size() != 5 && !(parts.size() == 6 && parts[5] == "soft-shadows")) return std::nullopt;
  GlDrawState s;
  const std::size_t colon = parts[0].find(':');
  // The pass comes first because it selects the table ParseVariant reads names from. Without a
  // colon, substr takes the whole part and the variant text is empty, giving 0.
  const std::optional<GlPass> pass = kPasses.Parse(parts[0].substr(0, colon));
  if (!pass) return std::nullopt;
  s.pass = *pass;
  const std::optional<int> variant =
      ParseVariant(s.pass, colon == std::string_view::npos ? std::string_view() : parts[0].substr(colon + 1));
  const std::optional<GlBlend> blend = kBlends.Parse(parts[1]);
  const std::optional<GlDepth> depth = kDepths.Parse(parts[2]);
  const std::optional<GlTarget> target = kTargets.Parse(parts[3]);
  const std::optional<GlTextureKind> texture = ParseTexture(parts[4]);
  if (!variant || !blend || !depth || !target || !texture) return std::nullopt;
  s.variant = *variant;
  s.blend = *blend;
  s.depth = *depth;
  s.target = *target;
  s.texture = *texture;
  s.softShadows = parts.size() == 6;
  return s;
}

}  // namespace engine
