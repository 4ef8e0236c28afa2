#pragma once
// FrameLoop: runs the world's frames on a platform. The window loop shows a real window, paces
// frames to the target frame rate in real time and plays audio; the headless loop opens nothing,
// draws nothing and steps a fixed 1/60 s. Both add the world's RenderSystem.

#include <functional>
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

  /// Each frame's length in seconds passes through this before the world steps: a recording
  /// notes it, a replay puts the recorded one in its place.
  void SetFrameSeconds(std::function<double(double)> choose) { chooseSeconds_ = std::move(choose); }

 protected:
  double FrameSeconds(double own) const { return chooseSeconds_ ? chooseSeconds_(own) : own; }

 private:
  std::function<double(double)> chooseSeconds_;
};

/// The loop the options ask for; null, with the reason in the log, when no window can be opened.
std::unique_ptr<FrameLoop> MakeFrameLoop(engine::World& world, const Options& options);

}  // namespace app
