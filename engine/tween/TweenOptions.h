#pragma once
// Small settings shared by tweens and sequences.

#include <cstdint>

namespace engine {

/// How a tween (or a sequence) plays its second and later loops.
enum class LoopType : std::uint8_t {
  Restart,      ///< every loop goes from the start to the end again
  Yoyo,         ///< odd loops play the even ones backwards, so two loops end where they began
  Incremental,  ///< every loop starts where the last one ended and goes as far again
};

/// How a rotation tween gets from its start angles to its end angles.
enum class RotateMode : std::uint8_t {
  Shortest,   ///< the shortest turn between the two orientations
  Beyond360,  ///< the Euler angles are interpolated as numbers: 0 → 720 turns twice
};

/// Loop count that never ends.
inline constexpr int kLoopForever = -1;

}  // namespace engine
