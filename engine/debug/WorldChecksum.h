#pragma once
// WorldChecksum: a short fingerprint of where everything in the world is, for telling two runs
// apart: the names and world positions of the active objects in hierarchy order, hashed.

#include <optional>
#include <string>

namespace engine {

class World;

/// 16 hex digits; equal worlds give equal checksums, and any moved, added or removed active
/// object almost surely changes it.
std::string WorldChecksum(const World& world);

/// Takes the world's checksum once per second of run time: after the first frame that reaches
/// each new whole second.
class PerSecondChecksum {
 public:
  /// The checksum when this frame began a new second; nullopt otherwise.
  std::optional<std::string> AfterFrame(const World& world);
  long long second() const { return second_; }

 private:
  long long second_ = 0;
};

}  // namespace engine
