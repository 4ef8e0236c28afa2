/*
 * Runs the names and positions of the visited objects through one running hash and prints it as
 * hex, at most once per whole second for PerSecondChecksum. The visiting order is part of the
 * result.
 */
#include "engine/debug/WorldChecksum.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// FNV-1a, 64 bits: cheap, and the order of what is hashed counts.
struct Fnv {
  std::uint64_t hash = 14695981039346656037ull;
  void Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      hash ^= bytes[i];
      hash *= 1099511628211ull;
    }
  }
  void Add(float value) {
    if (value == 0.0f) value = 0.0f;  // -0 and +0 are the same place
    Add(&value, sizeof value);
  }
};

}  // namespace

std::string WorldChecksum(const World& world) {
  Fnv fnv;
  world.ForEachObject(
      [&fnv](GameObject& object) {
        // One byte past the text is hashed to part the name from the coordinates, so name() must
        // be a terminated string.
        fnv.Add(object.name().data(), object.name().size() + 1);
        const glm::vec3 p = object.transform().position();
        fnv.Add(p.x);
        fnv.Add(p.y);
        fnv.Add(p.z);
      },
      false);
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(fnv.hash));
  return text;
}

std::optional<std::string> PerSecondChecksum::AfterFrame(const World& world) {
  const auto second = static_cast<long long>(std::floor(world.clock().unscaledTime));
  // A frame that jumps from 2.9 to 5.1 seconds yields one checksum, for second 5; second 0 yields
  // none.
  if (second <= second_) return std::nullopt;
  second_ = second;
  return WorldChecksum(world);
}

}  // namespace engine
