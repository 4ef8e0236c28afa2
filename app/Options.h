#pragma once
// The command line of strandrush.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  long long frames = -1;  ///< stop after this many frames; -1 runs until closed
  bool autoplay = false;
  std::string dataDir;  ///< empty: the user's data folder
  std::uint32_t seed = 1;
  std::string screenshot;
  int width = 540;
  int height = 960;
  std::optional<int> level;
  std::string scene;       ///< a scene under content/scenes/ played instead of the stored level
  std::string contentDir;  ///< empty: the built-in content folder
  std::string endLevel;    ///< "win" or "lose": the first level ends so as soon as it has loaded
};

struct ParseResult {
  Options options;
  bool exit = false;  ///< --help or a bad command line: exit with exitCode
  int exitCode = 0;
};

ParseResult ParseOptions(int argc, const char* const* argv);

}  // namespace app
