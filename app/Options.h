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
  bool watch = false;   ///< reload the level in play when its content files change
  std::string dataDir;  ///< empty: the user's data folder
  std::uint32_t seed = 1;
  std::string screenshot;
  int width = 540;
  int height = 960;
  std::optional<int> level;
  std::string scene;       ///< a scene under content/scenes/ played instead of the stored level
  std::string contentDir;  ///< empty: the built-in content folder
  std::string endLevel;    ///< "win" or "lose": the first level ends so as soon as it has loaded
  std::string quality;     ///< "high" or "low" overrides the automatic choice; empty: automatic
  double frameTime = 0.0;  ///< above 0: each frame steps the game this long, whatever the clock says
  std::string fader;       ///< template name of the level fader instead of the scene's ("fader_clouds")
  std::string frameLog;    ///< a file that gets one line per windowed frame: number, ms to the swap, ms spun
  std::string record;      ///< write the run's input and frame times to this file
  std::string replay;      ///< play the run of this recording instead of taking input
  bool stats = false;      ///< print the frame profile (whole frame, stages, peak memory) at exit
  bool oneLevel = false;   ///< stop once the first level has ended, won or lost

  std::string drawStatesOut;  ///< at exit, write the draw states the frames used to this file
};

struct ParseResult {
  Options options;
  bool exit = false;  ///< --help or a bad command line: exit with exitCode
  int exitCode = 0;
};

ParseResult ParseOptions(int argc, const char* const* argv);

}  // namespace app
