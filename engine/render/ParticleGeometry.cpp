#include "engine/render/ParticleGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture.h"

namespace engine {

void AppendParticles(DrawList& list, const ParticleSystem& system, const glm::vec3& right, const glm::vec3& up,
                     const glm::vec3& eye, const glm::vec3& forward) {
  const std::vector<Particle>& particles = system.particles();
  if (particles.empty()) return;
  std::vector<const Particle*> order;
  order.reserve(particles.size());
  for (const Particle& p : particles) order.push_back(&p);
  if (!system.additive) {
    std::sort(order.begin(), order.end(), [&](const Particle* a, const Particle* b) {
      return glm::dot(a->position - eye, forward) > glm::dot(b->position - eye, forward);
    });
  }
  list.Use(SoftDotTexture(), system.additive);
  for (const Particle* p : order) {
    const float half = system.SizeOf(*p) * 0.5f;
    const glm::vec4 color = system.ColorOf(*p);
    if (half <= 0.0f || color.a <= 0.0f) continue;
    const glm::vec3 r = right * half;
    const glm::vec3 u = up * half;
    const glm::vec3 corners[4] = {p->position - r - u, p->position - r + u, p->position + r + u, p->position + r - u};
    list.Quad(corners, {0.0f, 0.0f}, {1.0f, 1.0f}, color);
  }
}

const std::shared_ptr<Texture>& SoftDotTexture() {
  static const std::shared_ptr<Texture> dot = [] {
    constexpr int kSide = 64;
    Bitmap image;
    image.width = image.height = kSide;
    image.pixels.resize(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const float dx = (static_cast<float>(x) + 0.5f) / kSide * 2.0f - 1.0f;
        const float dy = (static_cast<float>(y) + 0.5f) / kSide * 2.0f - 1.0f;
        const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
        // Solid in the middle, smooth towards the rim.
        const float a = std::clamp((1.0f - d) / 0.5f, 0.0f, 1.0f);
        const std::size_t i = (static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x)) * 4;
        image.pixels[i] = image.pixels[i + 1] = image.pixels[i + 2] = 255;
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
