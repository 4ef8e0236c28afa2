#pragma once
// TrackRun: plays the track test level (scenes/test/track) with a scripted finger, headless or
// in a window, and reports how the run ended and what the analytics journal holds.
//
//   Straight   one tap starts the run; the unit runs down the middle of the track untouched.
//   IntoEnemy  as Straight, but the finger drags the unit to the right in front of the big enemy,
//              which knocks it back, so the drill wall after it takes what is left.

#include <filesystem>
#include <string>
#include <vector>

namespace trackrun {

enum class Script { Straight, IntoEnemy };

struct RunSettings {
  Script script = Script::Straight;
  bool headless = true;
  int width = 540;
  int height = 960;
  std::filesystem::path dataDir;  ///< preferences and analytics.jsonl; must be given
  std::string screenshot;         ///< written at the last frame (window runs only)
  int stopFrame = -1;             ///< stop at this frame; -1: a few seconds after the level end
};

struct RunResult {
  bool ended = false;  ///< the level ended (won or lost)
  bool won = false;
  int frames = 0;
  /// The player's level at the start and after every change, and where along the track it died.
  std::vector<int> levels;
  float deathZ = 0.0f;
  /// "service.call" of every line of the analytics journal, in order.
  std::vector<std::string> journal;
};

/// Plays the level; a run that has not ended after two minutes of game time stops there.
RunResult Play(const RunSettings& settings);

}  // namespace trackrun
