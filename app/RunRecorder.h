#pragma once
// RunRecorder: --record FILE. Notes each frame's length and the input polled in it, takes the
// world's checksum each second (and logs it), and writes the recording when the run ends.

#include <filesystem>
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

  /// Listens to the run's frames and input from now on; the screen has its size by now.
  void Attach(engine::InputService& input, FrameLoop& loop);
  void AfterFrame(const engine::World& world);
  /// Writes the file (crash-safe); false, with the reason in the log, when it cannot be written.
  bool Finish();

 private:
  std::filesystem::path file_;
  engine::InputRecording recording_;
  engine::PerSecondChecksum checksum_;
};

}  // namespace app
