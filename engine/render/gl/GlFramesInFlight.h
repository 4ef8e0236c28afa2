#pragma once
// GlFramesInFlight: lets the GPU draw one frame while the game prepares the next, and no more.
// The game's thread then never waits for pixels it does not need yet; a deeper queue would only
// add input lag, so a frame waits for the one before the previous to be finished.

#include <array>

#include "engine/platform/Gl.h"

namespace engine {

class GlFramesInFlight {
 public:
  static constexpr int kLimit = 2;  ///< frames queued or being drawn, the current one included

  GlFramesInFlight() = default;
  ~GlFramesInFlight();
  GlFramesInFlight(const GlFramesInFlight&) = delete;
  GlFramesInFlight& operator=(const GlFramesInFlight&) = delete;

  /// Call before a frame's first command: waits until the GPU has room for it.
  void BeginFrame();
  /// Call after a frame's last command: marks its end and hands it to the GPU to start drawing.
  void EndFrame();
  /// Whether the GPU has finished every frame handed to it, asked without waiting.
  bool Idle() const;

 private:
  std::array<GLsync, kLimit> ends_{};  ///< of the frames still queued, oldest at next_
  int next_ = 0;
};

}  // namespace engine
