#include "app/RunRecorder.h"

#include "app/FrameLoop.h"
#include "app/Options.h"
#include "app/RecordedOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Screen.h"

namespace app {

RunRecorder::RunRecorder(std::filesystem::path file, const Options& options, std::optional<std::string> startState)
    : file_(std::move(file)) {
  recording_.version = engine::Application::version();
  recording_.seed = options.seed;
  recording_.settings = RecordedOptions(options);
  recording_.startState = std::move(startState);
}

void RunRecorder::Attach(engine::InputService& input, FrameLoop& loop) {
  recording_.width = engine::Screen::width();
  recording_.height = engine::Screen::height();
  loop.SetFrameSeconds([this](double seconds) {
    recording_.frames.push_back({seconds, {}});
    return seconds;
  });
  input.SetPolledEventListener([this](const engine::InputEvent& event) {
    if (!recording_.frames.empty()) recording_.frames.back().events.push_back(event);
  });
}

void RunRecorder::AfterFrame(const engine::World& world) {
  if (std::optional<std::string> checksum = checksum_.AfterFrame(world)) {
    const long long frame = static_cast<long long>(recording_.frames.size());
    engine::Log::Info("World checksum at " + std::to_string(checksum_.second()) + " s, frame " + std::to_string(frame) +
                      ": " + *checksum);
    recording_.checksums.push_back({frame, std::move(*checksum)});
  }
}

bool RunRecorder::Finish() {
  std::string error;
  if (!engine::WriteFileAtomically(file_, recording_.ToText(), &error)) {
    engine::Log::Error("The recording could not be written to " + file_.string() + ": " + error);
    return false;
  }
  engine::Log::Info("Recorded " + std::to_string(recording_.frames.size()) + " frames to " + file_.string());
  return true;
}

}  // namespace app
