/*
 * Picks the loop by options.headless. A null from WindowLoop::Open is logged and passed on, so the
 * caller has to check the result before running frames.
 */
#include "app/FrameLoop.h"

#include "app/HeadlessLoop.h"
#include "app/Options.h"
#include "app/WindowLoop.h"
#include "engine/core/Log.h"

namespace app {

std::unique_ptr<FrameLoop> MakeFrameLoop(engine::World& world, const Options& options) {
  if (options.headless) return std::make_unique<HeadlessLoop>(world, options);
  std::unique_ptr<FrameLoop> loop = WindowLoop::Open(world, options);
  if (!loop) {
    engine::Log::Error("No window: run with --headless, or set SDL_VIDEODRIVER=offscreen to draw without a display");
  }
  return loop;
}

}  // namespace app
