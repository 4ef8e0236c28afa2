#pragma once
// Runs the game with the given options; returns the process exit code.

#include <functional>

namespace engine {
class World;
}

namespace app {

struct Options;

/// prepare, when given, sees the world once its systems and frame loop are made, before the main
/// scene loads (a test adds its input there).
int Run(const Options& options, const std::function<void(engine::World&)>& prepare = {});

}  // namespace app
