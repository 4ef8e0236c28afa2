/*
 * Turns live particles into textured quads in a DrawList, either facing a camera in world space or
 * lying flat for a canvas. Both paths first choose texture and blend mode with Use, then add one
 * quad for each particle that has size and opacity. The soft dot is the world path's texture and
 * the canvas path's fallback when there is no sprite.
 */
#include "engine/render/ParticleGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/particles/CanvasParticles.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/Texture.h"

namespace engine {

void AppendParticles(DrawList& list, const ParticleSystem& system, const glm::vec3& right, const glm::vec3& up,
                     const glm::vec3& eye, const glm::vec3& forward) {
  const std::vector<Particle>& particles = system.particles();
  if (particles.empty()) return;
  struct Placed {
    const Particle* particle;
    glm::vec3 position;
  };
  // World positions are worked out once here, so that the sort need not recompute them for each
  // comparison.
  std::vector<Placed> order;
  order.reserve(particles.size());
  for (const Particle& p : particles) order.push_back({&p, system.WorldPositionOf(p)});
  // Alpha blending depends on order, so the farthest along forward goes first. Additive blending
  // sums to the same result in any order and skips the sort.
  if (!system.additive) {
    std::sort(order.begin(), order.end(), [&](const Placed& a, const Placed& b) {
      return glm::dot(a.position - eye, forward) > glm::dot(b.position - eye, forward);
    });
  }
  // Positions are already in world space, but sizes are not: a locally simulated effect has to
  // scale them itself. Only the x scale is used, so the quads stay square under uneven scaling.
  const float scale =
      system.simulationSpace == ParticleSimulationSpace::Local ? system.transform().lossyScale().x : 1.0f;
  list.Use(SoftDotTexture(), system.additive);
  for (const Placed& placed : order) {
    const Particle& p = *placed.particle;
    const float half = system.SizeOf(p) * 0.5f * scale;
    const glm::vec4 color = system.ColorOf(p);
    if (half <= 0.0f || color.a <= 0.0f) continue;
    const float angle = glm::radians(p.rotation);
    // r and u are the camera's axes turned by the particle's rotation and cut to half the size. At
    // 90 degrees r points along up and u along -right.
    const glm::vec3 r = (right * std::cos(angle) + up * std::sin(angle)) * half;
    const glm::vec3 u = (up * std::cos(angle) - right * std::sin(angle)) * half;
    const glm::vec3& at = placed.position;
    // Corners go round from lower left through upper left and upper right to lower right, as seen
    // before rotation.
    const glm::vec3 corners[4] = {at - r - u, at - r + u, at + r + u, at + r - u};
    list.Quad(corners, {0.0f, 0.0f}, {1.0f, 1.0f}, color);
  }
}

// Particles are drawn in their stored order, without a depth sort.
void AppendCanvasParticles(DrawList& list, const CanvasParticles& graphic, const glm::mat4& toDraw) {
  const ParticleSystem* system = graphic.particles();
  if (!system || system->particles().empty()) return;
  const glm::vec4 tint = graphic.drawColor();
  if (tint.a <= 0.0f) return;
  const SpriteAsset* sprite = SpriteAsset::Of(graphic.sprite.get());
  list.Use(sprite ? sprite->texture : SoftDotTexture(), system->additive);
  const glm::vec2 uvMin = sprite ? sprite->uvMin : glm::vec2(0.0f);
  const glm::vec2 uvMax = sprite ? sprite->uvMax : glm::vec2(1.0f);
  const bool local = system->simulationSpace == ParticleSimulationSpace::Local;
  // Local particles go to world space first and then to the drawing space; the others are in world
  // space already. No separate size scale is needed, because the finished corners pass through
  // this matrix.
  const glm::mat4 m = local ? toDraw * system->transform().localToWorldMatrix() : toDraw;
  for (const Particle& p : system->particles()) {
    const float half = system->SizeOf(p) * 0.5f;
    const glm::vec4 color = system->ColorOf(p) * tint;
    if (half <= 0.0f || color.a <= 0.0f) continue;
    const float angle = glm::radians(p.rotation);
    // aspect stretches only the quad's own horizontal axis: size 2 with aspect 1.5 gives half
    // sides 1.5 and 1, a quad 3 wide and 2 high, which then turns as a whole.
    const glm::vec2 r = glm::vec2(std::cos(angle), std::sin(angle)) * (half * graphic.aspect);
    const glm::vec2 u = glm::vec2(-std::sin(angle), std::cos(angle)) * half;
    const glm::vec2 at(p.position);
    const glm::vec2 flat[4] = {at - r - u, at - r + u, at + r + u, at + r - u};
    glm::vec3 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = glm::vec3(m * glm::vec4(flat[i], p.position.z, 1.0f));
    list.Quad(corners, uvMin, uvMax, color);
  }
}

const std::shared_ptr<Texture>& SoftDotTexture() {
  // Made once on the first call; later calls return a reference to the same shared texture.
  static const std::shared_ptr<Texture> dot = [] {
    constexpr int kSide = 64;
    Bitmap image;
    image.width = image.height = kSide;
    image.pixels.resize(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        // Pixel centres map to -1…1 symmetrically: x = 0 gives about -0.984 and x = 63 about
        // 0.984.
        const float dx = (static_cast<float>(x) + 0.5f) / kSide * 2.0f - 1.0f;
        const float dy = (static_cast<float>(y) + 0.5f) / kSide * 2.0f - 1.0f;
        const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
        // Solid in the middle, smooth towards the rim.
        const float a = std::clamp((1.0f - d) / 0.5f, 0.0f, 1.0f);
        const std::size_t i = (static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x)) * 4;
        // White even where alpha is 0, so filtering between neighbouring pixels changes only the
        // alpha.
        image.pixels[i] = image.pixels[i + 1] = image.pixels[i + 2] = 255;
        // A smoothstep curve, level at both ends. At d = 0.75, a is 0.5 and the stored alpha 128;
        // up to d = 0.5 it is 255.
        image.pixels[i + 3] = static_cast<std::uint8_t>(std::lround(a * a * (3.0f - 2.0f * a) * 255.0f));
      }
    }
    auto texture = std::make_shared<Texture>();
    texture->name = "soft dot";
    texture->wrap = TextureWrap::Clamp;
    texture->SetImage(std::move(image));
    return texture;
  }();
  return dot;
}

}  // namespace engine
