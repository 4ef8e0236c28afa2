// trackrun: plays the track test level with a scripted finger and prints how it ended; with a
// frame and a file it stops there in an offscreen window and writes a screenshot.
//
//   build/tools/trackrun/trackrun straight|into-enemy DATA_DIR [FRAME FILE.png [width height]]

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/trackrun/src/TrackRun.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: trackrun straight|into-enemy DATA_DIR [FRAME FILE.png [width height]]\n");
    return 2;
  }
  trackrun::RunSettings settings;
  const std::string script = argv[1];
  if (script != "straight" && script != "into-enemy") {
    std::fprintf(stderr, "unknown script '%s': straight or into-enemy\n", argv[1]);
    return 2;
  }
  settings.script = script == "straight" ? trackrun::Script::Straight : trackrun::Script::IntoEnemy;
  settings.dataDir = argv[2];
  if (argc >= 5) {
    settings.headless = false;
    settings.stopFrame = std::atoi(argv[3]);
    settings.screenshot = argv[4];
  }
  if (argc >= 7) {
    settings.width = std::atoi(argv[5]);
    settings.height = std::atoi(argv[6]);
  }
  const trackrun::RunResult result = trackrun::Play(settings);
  std::printf("%s after %d frames, died at z %.1f\n", result.ended ? (result.won ? "won" : "lost") : "not ended",
              result.frames, result.deathZ);
  std::printf("levels:");
  for (int level : result.levels) std::printf(" %d", level);
  std::printf("\n");
  for (const std::string& call : result.journal) std::printf("  %s\n", call.c_str());
  return 0;
}
