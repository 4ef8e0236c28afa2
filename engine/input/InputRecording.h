#pragma once
// InputRecording: everything a run took from outside, so that it can be played again exactly:
// the build that made it, the seed, the screen, the run's own settings, the saved state it began
// with, and for each frame its length in seconds and the input events polled in it. World
// checksums taken while recording let a replay say where it parted from the run.
//
// The file is text, one JSON object a line: a header, then frames (a run of quiet frames of the
// same length is one line), checksums, and a last line holding the SHA-256 of all lines above it,
// so a damaged or cut file is refused rather than replayed wrongly.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/InputEvent.h"

namespace engine {

struct RecordedFrame {
  double seconds = 0.0;
  std::vector<InputEvent> events;
};

struct RecordedChecksum {
  long long frame = 0;  ///< the frame after which it was taken, from 1
  std::string value;
};

struct InputRecording {
  std::string version;  ///< Application::version() of the build that recorded
  std::uint32_t seed = 0;
  int width = 0;
  int height = 0;
  nlohmann::ordered_json settings = nlohmann::ordered_json::object();  ///< the run's own options
  std::optional<std::string> startState;  ///< the preferences file the run began with, if any
  std::vector<RecordedFrame> frames;
  std::vector<RecordedChecksum> checksums;

  std::string ToText() const;
  /// The recording in text; nullopt with the reason in *error when the text is damaged, cut
  /// short or not a recording. The version is not checked here.
  static std::optional<InputRecording> Parse(std::string_view text, std::string* error);
};

}  // namespace engine
