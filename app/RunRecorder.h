#pragma once
// RunRecorder: --record FILE. Notes each frame's length and the input polled in it and takes the
// world's checksum each second (logging it). The file is written as the run goes, a sealed piece
// each second, so a run that crashes or is killed can still be replayed up to its last second.

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/debug/WorldChecksum.h"
#include "engine/input/InputRecording.h"

namespace engine {
class InputService;
class World;
}  // namespace engine

namespace app {

class FrameLoop;
struct Options;

class RunRecorder {
 public:
  /// startState: the preferences file as the run found it (none on a first start).
  RunRecorder(std::filesystem::path file, const Options& options, std::optional<std::string> startState);
  RunRecorder(const RunRecorder&) = delete;
  RunRecorder& operator=(const RunRecorder&) = delete;

  /// Starts the file and listens to the run's frames and input from now on (the screen has its
  /// size by now); false, with the reason in the log, when the file cannot be written.
  bool Start(engine::InputService& input, FrameLoop& loop);
  void AfterFrame(const engine::World& world);
  /// Writes the last piece; false, with the reason in the log, when some of the file could not
  /// be written.
  bool Finish();

 private:
  void Write(const std::string& piece);

  std::filesystem::path file_;
  std::ofstream out_;
  bool failed_ = false;
  engine::InputRecording header_;
  engine::RecordingSealer sealer_;
  std::vector<engine::RecordedFrame> pending_;    ///< frames not yet written
  std::vector<engine::RecordedChecksum> checks_;  ///< checksums not yet written
  long long written_ = 0;                         ///< frames written so far
  engine::PerSecondChecksum checksum_;
};

}  // namespace app
