#pragma once
// RunReplayer: --replay FILE. Refuses a recording of another build or a damaged one; otherwise
// plays its frames with their recorded lengths and input, and checks the world against the
// recorded checksums, naming the first second at which the replay parts from the run.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/debug/WorldChecksum.h"
#include "engine/input/InputRecording.h"

namespace engine {
class InputService;
class ReplayInput;
class World;
}  // namespace engine

namespace app {

class FrameLoop;
struct Options;

class RunReplayer {
 public:
  /// The recording in file; null, with the reason in the log, when it cannot be replayed here.
  static std::unique_ptr<RunReplayer> Load(const std::filesystem::path& file);

  /// The run's seed, screen and play choices become the recorded ones.
  void ApplyTo(Options& options) const;
  /// Puts the recorded starting state in a data folder that has none, so the replay starts where
  /// the run started; a folder with a state of its own keeps it (with a warning).
  void PrepareDataFolder(const std::optional<std::filesystem::path>& folder) const;
  void Attach(engine::InputService& input, FrameLoop& loop);
  bool finished() const;
  void AfterFrame(const engine::World& world);
  /// Logs how the replay went; true when it matched every recorded checksum.
  bool Finish() const;

 private:
  explicit RunReplayer(engine::InputRecording recording) : recording_(std::move(recording)) {}

  engine::InputRecording recording_;
  engine::ReplayInput* input_ = nullptr;
  engine::PerSecondChecksum checksum_;
  long long frame_ = 0;
  std::size_t nextCheck_ = 0;
  std::size_t matched_ = 0;
  std::string parted_;  ///< how the replay first parted from the run; empty while it has not
};

}  // namespace app
