// Particle effects drawn on a screen-space canvas: over the UI elements before them and under
// those after them, sized in the canvas's reference units, turned, and faded by canvas groups.

#include <gtest/gtest.h>

#include "engine/particles/CanvasParticles.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/render/GlUiFixture.h"

namespace render_test {
namespace {

using engine::Color;

constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};

class CanvasParticlesRenderTest : public GlUiFixture {
 protected:
  /// One still red particle of that size (reference units), turned by `degrees`, at the
  /// middle of the screen.
  engine::ParticleSystem& Particle(float size, float degrees = 0.0f, const std::string& sprite = "") {
    // The small rectangle just places the effect: the particle is sized by its start size and
    // reaches far beyond it.
    engine::RectTransform& at = Element("effect", {10, 10}, {0.5f, 0.5f});
    auto& effect = at.gameObject().AddComponent<engine::ParticleSystem>();
    effect.playOnAwake = false;
    effect.simulationSpace = engine::ParticleSimulationSpace::Local;
    // Equal minimum and maximum leave nothing to chance. No speed and a long life keep the
    // particle in place and alive through all frames of a test.
    effect.startSpeedMin = effect.startSpeedMax = 0.0f;
    effect.startLifetimeMin = effect.startLifetimeMax = 100.0f;
    effect.startSizeMin = effect.startSizeMax = size;
    effect.startRotationMin = effect.startRotationMax = degrees;
    // With the same colour at both ends of its life, the particle's age does not change a pixel.
    effect.startColor = effect.endColor = kRed;
    auto& drawn = at.gameObject().AddComponent<engine::CanvasParticles>();
    if (!sprite.empty()) drawn.sprite = engine::Assets::Load<const engine::Sprite>(sprite);
    // Emitted last, as a particle takes its start values from the settings above.
    effect.Emit(1);
    return effect;
  }
  static constexpr int kMidX = kWidth / 2;
  static constexpr int kMidY = kHeight / 2;
};

TEST_F(CanvasParticlesRenderTest, TheyDrawInTheCanvasOrderAndNotInThe3DPass) {
  BlackCamera();
  ImageAt({1080, 1920}, {0.5f, 0.5f}, kBlue);  // a full-screen panel under the effect
  Particle(300.0f);
  // Placed 300 units to the side, clear of the particle, whose half size is 150. As it is created
  // last, it is drawn last.
  engine::Image& cover = ImageAt({150, 150}, {0.5f, 0.5f}, kBlue, "", {300, 0});
  const engine::Bitmap over = Frame("over");
  EXPECT_TRUE(Near(over.Pixel(kMidX, kMidY), kRed, 0.05f)) << "over the panel drawn before it";
  EXPECT_EQ(render->lastStats().particles, 0) << "left out of the 3D pass";

  // Nothing but the place changes, so the blue pixel comes from the drawing order.
  cover.rectTransform().SetAnchoredPosition({0, 0});
  EXPECT_TRUE(Near(Frame("under").Pixel(kMidX, kMidY), kBlue, 0.05f)) << "under the image drawn after it";
}

TEST_F(CanvasParticlesRenderTest, SizesAreReferenceUnitsWhateverTheScreen) {
  UseSprites({{"block", Paint(16, 16, [](int, int) { return Color{1, 1, 1, 1}; })}});
  BlackCamera();
  Particle(600.0f, 0.0f, "block");  // 600 of 1080 units: 100 of the screen's 180 pixels
  const engine::Bitmap image = Frame("size");
  // The square reaches 50 pixels from the middle. The probes at 47 and 53 lie 3 pixels inside and
  // outside its edge.
  EXPECT_TRUE(Near(image.Pixel(kMidX - 47, kMidY), kRed, 0.05f));
  EXPECT_TRUE(Near(image.Pixel(kMidX + 47, kMidY + 47), kRed, 0.05f));
  EXPECT_TRUE(Near(image.Pixel(kMidX + 53, kMidY), kBlack, 0.05f));
  EXPECT_TRUE(Near(image.Pixel(kMidX, kMidY - 53), kBlack, 0.05f));
}

TEST_F(CanvasParticlesRenderTest, ATurnedParticleIsTurnedOnScreenAndANarrowOneTurnsAsAStrip) {
  UseSprites({{"block", Paint(16, 16, [](int, int) { return Color{1, 1, 1, 1}; })}});
  BlackCamera();
  engine::ParticleSystem& effect = Particle(600.0f, 45.0f, "block");  // a diamond: its tips 71 px out
  const engine::Bitmap image = Frame("turned");
  // A point lies in the diamond when its x and y offsets add up to less than 71. Here 62 + 0 is
  // inside, while 42 + 42 = 84 below is outside. For the unturned square, with its sides at 50,
  // both would be the other way round.
  EXPECT_TRUE(Near(image.Pixel(kMidX + 62, kMidY), kRed, 0.05f)) << "a tip reaches past the square's side";
  EXPECT_TRUE(Near(image.Pixel(kMidX + 42, kMidY + 42), kBlack, 0.05f)) << "the square's corner is cut off";

  effect.GetComponent<engine::CanvasParticles>()->aspect = 0.2f;  // a strip 20 × 100 px, still turned 45°
  const engine::Bitmap strip = Frame("strip");
  // 30 pixels each way is about 42 along the diagonal: within the strip's half length of 50 on
  // this side, but far past its half width of 10 on the other.
  EXPECT_TRUE(Near(strip.Pixel(kMidX - 30, kMidY + 30), kRed, 0.05f)) << "along its length";
  EXPECT_TRUE(Near(strip.Pixel(kMidX + 30, kMidY + 30), kBlack, 0.05f)) << "across it, beyond its width";
}

TEST_F(CanvasParticlesRenderTest, ACanvasGroupFadesThemWithTheRestOfItsPanel) {
  BlackCamera();
  engine::ParticleSystem& effect = Particle(300.0f);
  auto& group = effect.gameObject().AddComponent<engine::CanvasGroup>();
  group.SetAlpha(0.5f);
  const Color half = Frame("half").Pixel(kMidX, kMidY);
  // Red at half strength over black: 0.5 * 1 + 0.5 * 0 = 0.5.
  EXPECT_NEAR(half.r, 0.5f, 0.06f);
  group.SetAlpha(0.0f);
  EXPECT_TRUE(Near(Frame("gone").Pixel(kMidX, kMidY), kBlack, 0.02f));
}

}  // namespace
}  // namespace render_test
