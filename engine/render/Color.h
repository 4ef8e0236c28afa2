#pragma once
// Colours are RGBA with components in 0…1, in the same (gamma) space as the numbers in content.

#include <glm/vec4.hpp>

namespace engine {

using Color = glm::vec4;

}  // namespace engine
