// Particles drawn in the 3D scene: a burst appears around its emitter and is gone after its
// lifetime; nearer objects hide particles.

#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "tests/engine/render/GlSceneFixture.h"

namespace render_test {
namespace {

// Draws particle bursts in front of a black background and judges the picture by how many pixels
// are lit. BlackCamera() looks at the origin from z = -6 and Burst() puts an emitter there, after
// which the tests render with Frame() and measure regions with LitShare(). Step() has to run
// between two frames for the particles to age.
class ParticleRenderTest : public GlSceneFixture {
 protected:
  engine::Camera& BlackCamera() {
    engine::Camera& camera = MakeCamera({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
    camera.clearFlags = engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
    return camera;
  }

  engine::ParticleSystem& Burst(int count) {
    auto& p = engine::GameObject::Create("burst").AddComponent<engine::ParticleSystem>();
    p.bursts = {{0.0f, count}};
    p.spreadAngle = 180.0f;
    // Equal minimum and maximum leave no random range in speed, size or lifetime, which keeps the
    // thresholds below dependable.
    p.startSpeedMin = p.startSpeedMax = 1.0f;
    p.startSizeMin = p.startSizeMax = 0.6f;
    p.startLifetimeMin = p.startLifetimeMax = 0.5f;
    p.startColor = {1.0f, 0.8f, 0.2f, 1.0f};
    p.endColor = {1.0f, 0.8f, 0.2f, 1.0f};
    return p;
  }

  // Takes red above 0.2 as lit, which the burst's colour reaches and black does not. x1 and y1 are
  // exclusive, and the rectangle must not be empty because its area is the divisor.
  static float LitShare(const engine::Bitmap& image, int x0, int y0, int x1, int y1) {
    int lit = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) lit += image.Pixel(x, y).r > 0.2f ? 1 : 0;
    }
    return static_cast<float>(lit) / static_cast<float>((x1 - x0) * (y1 - y0));
  }
};

TEST_F(ParticleRenderTest, ABurstAppearsAroundItsEmitterAndIsGoneAfterItsLifetime) {
  engine::Camera& camera = BlackCamera();
  engine::ParticleSystem& burst = Burst(60);
  const glm::ivec2 centre = PixelOf(camera, {0, 0, 0});
  const engine::Bitmap first = Frame("start");
  EXPECT_EQ(render->lastStats().particles, 60);
  EXPECT_GT(LitShare(first, centre.x - 15, centre.y - 15, centre.x + 15, centre.y + 15), 0.5f) << "around the emitter";
  EXPECT_LT(LitShare(first, 0, 0, kWidth, 40), 0.001f) << "not far from it";
  const engine::Color tint = first.Pixel(centre.x, centre.y);
  EXPECT_GT(tint.r, tint.b + 0.3f) << "in the start colour";

  // The steps must cover more than the 0.5 s lifetime.
  Step(30);
  EXPECT_EQ(burst.particleCount(), 0);
  const engine::Bitmap after = Frame("after");
  EXPECT_LT(LitShare(after, 0, 0, kWidth, kHeight), 0.0001f);
}

TEST_F(ParticleRenderTest, NearerObjectsHideParticles) {
  engine::Camera& camera = BlackCamera();
  Burst(60);
  // A pillar in front of the burst's left half.
  MakeShape(engine::PrimitiveType::Cube, {-0.5f, 0.0f, -2.0f}, {1.0f, 3.0f, 0.3f}, Lit({0.1f, 0.1f, 0.9f, 1.0f}));
  const glm::ivec2 centre = PixelOf(camera, {0, 0, 0});
  const engine::Bitmap image = Frame("hidden");
  // The pillar spans x from -1 to 0, so its right edge falls on the centre column: 4 pixels to the
  // left show the pillar, while the region to the right is uncovered.
  const engine::Color pillar = image.Pixel(centre.x - 4, centre.y);
  EXPECT_GT(pillar.b, pillar.r) << "the pillar in front, not the burst";
  EXPECT_GT(LitShare(image, centre.x + 2, centre.y - 6, centre.x + 8, centre.y + 6), 0.5f) << "the burst beside it";
}

}  // namespace
}  // namespace render_test
