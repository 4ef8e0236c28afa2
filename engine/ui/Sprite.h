#pragma once
// Sprite: an image asset as the UI knows it. The renderer attaches the pixels; the UI only needs
// the name (for content and logs) and the size in pixels.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

struct Sprite {
  std::string name;
  glm::vec2 size{0.0f};
};

using SpriteHandle = std::shared_ptr<const Sprite>;

}  // namespace engine
