#include "app/Run.h"

#include <csignal>

#include "app/MainScene.h"
#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace app {
namespace {

volatile std::sig_atomic_t gStopRequested = 0;

void RequestStop(int) { gStopRequested = 1; }

constexpr double kHeadlessFrameTime = 1.0 / 60.0;

}  // namespace

int Run(const Options& options) {
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);

  engine::World world;
  engine::Random::InitState(options.seed);
  if (!options.headless) {
    engine::Log::Warning("This build has no window yet; running headless");
  }
  BuildMainScene(world, options);

  for (long long frame = 0; !gStopRequested && (options.frames < 0 || frame < options.frames); ++frame) {
    world.Step(kHeadlessFrameTime);
  }
  return 0;
}

}  // namespace app
