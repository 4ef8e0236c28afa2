/*
 * Steps the world once per RunFrame without opening a window. The fixed step still goes through
 * FrameSeconds, so a function given to SetFrameSeconds can replace it. RunFrame never asks to
 * stop, so the caller must end the run.
 */
#include "app/HeadlessLoop.h"

#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"

namespace app {
namespace {
constexpr double kHeadlessFrameTime = 1.0 / 60.0;
}

HeadlessLoop::HeadlessLoop(engine::World& world, const Options& options) : world_(world) {
  engine::Screen::SetSizeInternal(options.width, options.height, false);
  world.AddSystem<engine::RenderSystem>(world);
  if (!options.screenshot.empty()) {
    engine::Log::Warning("--screenshot needs a window: a headless run draws nothing, so " + options.screenshot +
                         " is not written");
  }
}

bool HeadlessLoop::RunFrame(bool /*last*/) {
  world_.Step(FrameSeconds(kHeadlessFrameTime));
  return true;
}

}  // namespace app
