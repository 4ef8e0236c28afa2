#pragma once
// WindowLoop: the game in a window. Each frame: window events (to input through
// Window::onEvent), the world's frame with the real time it took, the screenshot read-back when
// asked for, the swap, then a wait that keeps to Application::targetFrameRate. With a frame log,
// each frame writes a line: its number, the milliseconds from its start to the swap, the
// milliseconds the wait after it spun, and the milliseconds from its start to the end of the wait.
// Once the first frame is on the screen, the renderer is given the game's draw states
// (content/render/draw_states.json) and textures to prepare in the frames under the start-up cover.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/FrameLoop.h"
#include "engine/platform/DeviceSounds.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Window.h"
#include "engine/render/Bitmap.h"

namespace engine {
class DebugConsole;
class DebugConsoleView;
class RenderSystem;
}  // namespace engine

namespace app {

class WindowLoop final : public FrameLoop {
 public:
  /// Null, with the reason in the log, when no window can be opened.
  static std::unique_ptr<WindowLoop> Open(engine::World& world, const Options& options);
  ~WindowLoop() override;
  bool RunFrame(bool last) override;
  bool Finish() override;

 private:
  WindowLoop(engine::World& world, std::unique_ptr<engine::Window> window, const Options& options);

  engine::World& world_;
  std::unique_ptr<engine::Window> window_;
  std::shared_ptr<engine::DeviceSounds> sounds_;
  engine::RenderSystem* render_ = nullptr;
  engine::DebugConsole* console_ = nullptr;
  std::unique_ptr<engine::DebugConsoleView> consoleView_;
  engine::FramePacer pacer_;
  std::string screenshotPath_;
  std::string drawStatesOut_;
  bool captureEveryFrame_;
  double frameTime_;  ///< above 0: a fixed step instead of the clock
  std::optional<engine::Bitmap> screenshot_;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> frameLog_{nullptr, &std::fclose};
  long long frameIndex_ = 0;
};

}  // namespace app
