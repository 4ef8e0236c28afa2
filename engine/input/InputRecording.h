#pragma once
// InputRecording: everything a run took from outside, so that it can be played again exactly:
// the build that made it, the seed, the screen, the run's own settings, the saved state it began
// with, and for each frame its length in seconds and the input events polled in it. World
// checksums taken while recording let a replay say where it parted from the run.
//
// The file is text, one JSON object a line: a header, then frames (a run of quiet frames of the
// same length is one line) and checksums, and last an end line. It is written as the run goes,
// in pieces, each followed by a seal line: the SHA-256 of the previous seal and the piece. A
// damaged seal refuses the whole file; a file that stops after a seal is a run that stopped
// without ending (a crash, a kill) and is read up to there; a piece without its seal (the
// writing was cut off) is left out.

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
  /// False when the recorded run stopped without ending: the recording holds what it got to.
  bool ended = true;

  /// The whole file: one piece for each checksum, the rest and the end line in the last one.
  std::string ToText() const;
  /// The recording in text; nullopt with the reason in *error when the text is damaged or not a
  /// recording. The version is not checked here.
  static std::optional<InputRecording> Parse(std::string_view text, std::string* error);
};

/// Writes a recording piece by piece, each sealed, as ToText lays it out.
class RecordingSealer {
 public:
  /// The header piece (the frames and checksums of the recording are not written).
  std::string Header(const InputRecording& recording);
  /// The piece of these frames, numbered from firstFrame (1 for the first of the run), and the
  /// checksums taken among them; with end, the end line closes the recording.
  std::string Piece(const std::vector<RecordedFrame>& frames, long long firstFrame,
                    const std::vector<RecordedChecksum>& checksums, bool end);

 private:
  std::string Seal(std::string piece);
  std::string seal_;
};

}  // namespace engine
