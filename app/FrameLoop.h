#pragma once
// FrameLoop: runs the world's frames on a platform. The window loop shows a real window, paces
// frames to the target frame rate in real time and plays audio; the headless loop opens nothing,
// draws nothing and steps a fixed 1/60 s. Both add the world's RenderSystem.

#include <memory>

namespace engine {
class World;
}

namespace app {

struct Options;

class FrameLoop {
 public:
  virtual ~FrameLoop() = default;
  /// Runs one frame; `last` says no frame follows (the screenshot is taken then). Returns false
  /// when the platform asks to stop (the window was closed).
  virtual bool RunFrame(bool last) = 0;
  /// Writes what the run leaves behind (the screenshot); false, with the reason in the log, when
  /// that failed.
  virtual bool Finish() { return true; }
};

/// The loop the options ask for; null, with the reason in the log, when no window can be opened.
std::unique_ptr<FrameLoop> MakeFrameLoop(engine::World& world, const Options& options);

}  // namespace app
