#include "app/Run.h"

#include <csignal>

#include "app/FrameLoop.h"
#include "app/MainScene.h"
#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace app {
namespace {

volatile std::sig_atomic_t gStopRequested = 0;

void RequestStop(int) { gStopRequested = 1; }

}  // namespace

int Run(const Options& options) {
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);

  engine::World world;
  engine::Random::InitState(options.seed);
  std::unique_ptr<FrameLoop> loop = MakeFrameLoop(world, options);
  if (!loop) return 1;
  BuildMainScene(world, options);

  for (long long frame = 0; !gStopRequested && (options.frames < 0 || frame < options.frames); ++frame) {
    if (!loop->RunFrame(frame + 1 == options.frames)) break;
  }
  return 0;
}

}  // namespace app
