#pragma once
// Runs the game with the given options; returns the process exit code.

namespace app {

struct Options;

int Run(const Options& options);

}  // namespace app
