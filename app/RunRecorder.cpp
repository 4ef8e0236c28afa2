/*
 * Turns a run into a file that can be replayed. Start writes the header and hooks into the frame
 * loop and the input service; from then on each frame's length and events gather in pending_. When
 * the world's checksum comes due, AfterFrame writes the gathered frames and checksum as one piece
 * and empties both lists, and Finish writes what is left. The hooks hold a pointer to this object,
 * so it must outlive their use.
 */
#include "app/RunRecorder.h"

#include <cerrno>
#include <cstring>

#include "app/FrameLoop.h"
#include "app/Options.h"
#include "app/RecordedOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/platform/Screen.h"

namespace app {

RunRecorder::RunRecorder(std::filesystem::path file, const Options& options, std::optional<std::string> startState)
    : file_(std::move(file)) {
  header_.version = engine::Application::version();
  header_.seed = options.seed;
  header_.settings = RecordedOptions(options);
  header_.startState = std::move(startState);
}

bool RunRecorder::Start(engine::InputService& input, FrameLoop& loop) {
  // The constructor leaves the screen size out of the header, so it must be filled in before the
  // header is written.
  header_.width = engine::Screen::width();
  header_.height = engine::Screen::height();
  out_.open(file_, std::ios::binary | std::ios::trunc);
  if (!out_) {
    engine::Log::Error("--record: " + file_.string() + " cannot be written (" + std::strerror(errno) +
                       "); the run is not started");
    return false;
  }
  Write(sealer_.Header(header_));
  // Being asked for a frame's length opens that frame's record. The length is returned unchanged,
  // so recording does not alter the run.
  loop.SetFrameSeconds([this](double seconds) {
    pending_.push_back({seconds, {}});
    return seconds;
  });
  input.SetPolledEventListener([this](const engine::InputEvent& event) {
    // Events join the newest open frame. With no frame open, before the first one or just after a
    // piece was written, an event is not recorded.
    if (!pending_.empty()) pending_.back().events.push_back(event);
  });
  return !failed_;
}

void RunRecorder::Write(const std::string& piece) {
  // One failure stops all later writing, so no piece can follow a gap.
  if (failed_) return;
  out_ << piece;
  out_.flush();
  if (!out_) {
    failed_ = true;
    // AfterFrame raises written_ only after this returns. If the piece for frames 121 to 180
    // fails, the log names frame 120.
    engine::Log::Error("The recording " + file_.string() + " could not be written on; it ends at frame " +
                       std::to_string(written_));
  }
}

void RunRecorder::AfterFrame(const engine::World& world) {
  std::optional<std::string> checksum = checksum_.AfterFrame(world);
  if (!checksum) return;
  const long long frame = written_ + static_cast<long long>(pending_.size());
  engine::Log::Info("World checksum at " + std::to_string(checksum_.second()) + " s, frame " + std::to_string(frame) +
                    ": " + *checksum);
  checks_.push_back({frame, std::move(*checksum)});
  // The piece is numbered from its first frame: with 120 written and 60 pending, it starts at 121
  // and the checksum belongs to frame 180.
  Write(sealer_.Piece(pending_, written_ + 1, checks_, false));
  written_ = frame;
  pending_.clear();
  checks_.clear();
}

bool RunRecorder::Finish() {
  const long long frames = written_ + static_cast<long long>(pending_.size());
  Write(sealer_.Piece(pending_, written_ + 1, checks_, true));
  out_.close();
  if (failed_) return false;
  engine::Log::Info("Recorded " + std::to_string(frames) + " frames to " + file_.string());
  return true;
}

}  // namespace app
