// Draw-state names, as the list the game prepares ahead stores them: each state reads back as
// itself, names that mean nothing are refused rather than read as some other state, and the
// texture kind follows what the driver samples.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/render/gl/GlDrawState.h"

namespace {

using namespace engine;

// Takes only what every state needs. A test that wants a texture kind or soft shadows sets those
// fields on the result afterwards.
GlDrawState State(GlPass pass, int variant, GlBlend blend, GlDepth depth, GlTarget target) {
  return MakeDrawState(pass, variant, blend, depth, target);
}

TEST(GlDrawStateTest, EveryKindOfStateReadsBackFromItsName) {
  using namespace surface_bits;
  GlDrawState textured = State(GlPass::DrawList, 1, GlBlend::Additive, GlDepth::Test, GlTarget::SceneImage);
  textured.texture = {true, false, true, false, true, true};
  // The variant is one int holding single-bit flags and small numbers shifted into place. Here 1
  // at kFogShift and 4 at kLightShift come out as "fog-linear" and "lights-4" in the name checked
  // below.
  GlDrawState shadowed = State(GlPass::Surface, kShadows | kGlossy | kGraded | (1 << kFogShift) | (4 << kLightShift),
                               GlBlend::Off, GlDepth::Write, GlTarget::Screen);
  shadowed.softShadows = true;
  GlDrawState everything = State(GlPass::Surface, kUnlit | kTextured | (3 << kFogShift), GlBlend::Alpha, GlDepth::Test,
                                 GlTarget::SceneImage);
  everything.texture = {true, true, false, true, false, false};
  const std::vector<GlDrawState> states = {
      textured,
      shadowed,
      everything,
      State(GlPass::Shadow, 0, GlBlend::Off, GlDepth::Write, GlTarget::ShadowMap),
      State(GlPass::Sky, 0, GlBlend::Off, GlDepth::TestLessEqual, GlTarget::Screen),
      State(GlPass::DrawList, 0, GlBlend::Alpha, GlDepth::Off, GlTarget::Screen),
      State(GlPass::BloomBright, 0, GlBlend::Off, GlDepth::Off, GlTarget::BloomImage),
      State(GlPass::BloomBlur, 0, GlBlend::Off, GlDepth::Off, GlTarget::BloomImage),
      State(GlPass::Composite, composite_bits::kBloom | composite_bits::kOutline | composite_bits::kScaled,
            GlBlend::Off, GlDepth::Off, GlTarget::Screen),
      State(GlPass::VignetteOverFrame, 0, GlBlend::OverFrame, GlDepth::Off, GlTarget::Screen),
  };
  // Each state goes to a name and back, then is compared both by value and by Key(), so a field
  // lost on the way shows up. The ASSERT comes first because read is dereferenced after it; a
  // refused name ends the test there.
  for (const GlDrawState& state : states) {
    const std::string name = DrawStateName(state);
    const std::optional<GlDrawState> read = ParseDrawState(name);
    ASSERT_TRUE(read.has_value()) << name;
    EXPECT_EQ(*read, state) << name;
    EXPECT_EQ(read->Key(), state.Key()) << name;
  }
  // The round trip alone would still pass if writer and parser changed together, so one name is
  // pinned letter for letter. Its words are pass with variant flags, blend, depth, target and
  // texture ("none" here), then the optional "soft-shadows".
  EXPECT_EQ(DrawStateName(shadowed),
            "surface:shadows,fog-linear,lights-4,glossy,graded off write screen none soft-shadows");
}

TEST(GlDrawStateTest, DifferentStatesHaveDifferentKeys) {
  GlDrawState a = State(GlPass::Surface, 0, GlBlend::Off, GlDepth::Write, GlTarget::Screen);
  // Each copy differs from a in a single field, so a Key() that left that field out would make the
  // pair equal.
  GlDrawState b = a;
  b.target = GlTarget::SceneImage;
  GlDrawState c = a;
  c.texture.present = true;
  GlDrawState d = a;
  d.variant = surface_bits::kGraded;
  EXPECT_NE(a.Key(), b.Key());
  EXPECT_NE(a.Key(), c.Key());
  EXPECT_NE(a.Key(), d.Key());
  // Two different single changes must not land on the same key either.
  EXPECT_NE(b.Key(), d.Key());
}

TEST(GlDrawStateTest, NamesThatMeanNothingAreRefused) {
  // Most entries spoil one part of an otherwise well-formed name, so a refusal points at that
  // part. For instance, lights-4 is read back in the first test while lights-5 must fail.
  for (const char* name : {
           "",
           "surface",
           "surface off write screen",                          // a word short
           "surface off write screen none soft-shadows extra",  // one too many
           "mirror off write screen none",                      // no such pass
           "surface:sparkly off write screen none",             // no such variant flag
           "surface:lights-5 off write screen none",            // more lights than a program takes
           "surface:lights-x off write screen none",
           "draw-list:shadows alpha off screen none",                 // a surface flag on another pass
           "surface sideways write screen none",                      // no such blend
           "surface off write window none",                           // no such target
           "draw-list:textured alpha off screen bilinear,clamp,pot",  // a texture kind short
           "draw-list:textured alpha off screen trilinear,clamp,pot,mips",
           "surface off write screen none hard-shadows",
       }) {
    // The quotes keep the empty name visible in a failure message.
    EXPECT_FALSE(ParseDrawState(name).has_value()) << '"' << name << '"';
  }
}

TEST(GlDrawStateTest, TheTextureKindIsWhatTheDriverSamples) {
  // Builds a blank image of four bytes per pixel and returns the kind by value, so the result
  // outlives the local texture. Filter and wrap are set before Of reads them. The cast makes the
  // size product run in std::size_t rather than int.
  auto kind = [](int width, int height, TextureFilter filter, TextureWrap wrap) {
    Texture texture;
    Bitmap image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    texture.SetImage(std::move(image));
    texture.filter = filter;
    texture.wrap = wrap;
    return GlTextureKind::Of(texture);
  };
  // Both sides lie between 1024 and 2048, so neither is a power of two, yet mipmaps are still
  // expected.
  const GlTextureKind atlas = kind(1904, 1344, TextureFilter::Bilinear, TextureWrap::Clamp);
  EXPECT_TRUE(atlas.present);
  EXPECT_FALSE(atlas.potWidth);
  EXPECT_FALSE(atlas.potHeight);
  EXPECT_TRUE(atlas.mipmapped);
  EXPECT_FALSE(atlas.repeat);
  // 64 and 32 are both powers of two, so here the point filter alone rules out mipmaps.
  const GlTextureKind pixels = kind(64, 32, TextureFilter::Point, TextureWrap::Repeat);
  EXPECT_TRUE(pixels.point);
  EXPECT_TRUE(pixels.repeat);
  EXPECT_TRUE(pixels.potWidth && pixels.potHeight);
  EXPECT_FALSE(pixels.mipmapped) << "point-sampled textures get no smaller copies";
  EXPECT_FALSE(kind(1, 1, TextureFilter::Bilinear, TextureWrap::Clamp).mipmapped) << "nothing below 1 x 1";
  // Each side is judged by itself: 64 is a power of two, 48 is not.
  EXPECT_FALSE(kind(64, 48, TextureFilter::Bilinear, TextureWrap::Clamp).potHeight);
}

}  // namespace
