/*
 * Plays a recorded run again and checks that the world goes the same way. Load reads and vets the
 * recording, ApplyTo and PrepareDataFolder set up the same starting conditions, and Attach feeds
 * the recorded frames to the input service and the frame loop. AfterFrame then compares checksums
 * frame by frame and keeps the first difference in parted_, from which Finish takes its verdict.
 */
#include "app/RunReplayer.h"

#include "app/FrameLoop.h"
#include "app/Options.h"
#include "app/RecordedOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputService.h"
#include "engine/input/ReplayInput.h"
#include "engine/platform/AtomicFile.h"

namespace app {

std::unique_ptr<RunReplayer> RunReplayer::Load(const std::filesystem::path& file) {
  std::string error;
  const std::optional<std::string> text = engine::ReadWholeFile(file, &error);
  std::optional<engine::InputRecording> recording;
  // Reading and parsing share one error text, so either failure reaches the same message below
  // with its own reason.
  if (text) recording = engine::InputRecording::Parse(*text, &error);
  if (!recording) {
    engine::Log::Error("The replay " + file.string() + " cannot be played: " + error);
    return nullptr;
  }
  if (recording->version != engine::Application::version()) {
    engine::Log::Error("The replay " + file.string() + " was recorded by build " + recording->version +
                       " and this is build " + engine::Application::version() +
                       "; a run of another build plays differently, so it is not replayed");
    return nullptr;
  }
  if (!recording->ended) {
    engine::Log::Warning("The replay " + file.string() +
                         " is of a run that stopped without ending (a crash or a kill); it "
                         "is played up to frame " +
                         std::to_string(recording->frames.size()) + ", where its recording stops");
  }
  // The constructor is private, which std::make_unique cannot reach, hence the plain new.
  return std::unique_ptr<RunReplayer>(new RunReplayer(std::move(*recording)));
}

void RunReplayer::ApplyTo(Options& options) const {
  options.seed = recording_.seed;
  options.width = recording_.width;
  options.height = recording_.height;
  options.autoplay = false;  // its moves are in the recording
  options.watch = false;     // a reload from outside would part the replay from the run
  ApplyRecordedOptions(recording_.settings, options);
}

void RunReplayer::PrepareDataFolder(const std::optional<std::filesystem::path>& folder) const {
  // Without a folder there is nowhere to put the state. That only matters, and is only warned of,
  // when the run had one at its start.
  if (!folder) {
    if (recording_.startState)
      engine::Log::Warning("The replay has no data folder for its starting state; it may play differently");
    return;
  }
  const std::filesystem::path prefs = *folder / "prefs.json";
  std::error_code ec;
  if (!std::filesystem::exists(prefs, ec)) {
    std::string error;
    // A run that found no preferences has no startState; nothing is written then, and the folder
    // stays as bare as the run found it.
    if (recording_.startState && !engine::WriteFileAtomically(prefs, *recording_.startState, &error)) {
      engine::Log::Warning("The replay's starting state could not be put in " + prefs.string() + ": " + error);
    }
    return;
  }
  // Both sides are optional, so a preferences file in the folder also counts as different when the
  // run started with none.
  if (engine::ReadWholeFile(prefs) != recording_.startState) {
    engine::Log::Warning("The replay starts from the state already in " + folder->string() +
                         ", not the recorded one, and may play differently; replay into an empty --data-dir to "
                         "play the run exactly");
  }
}

void RunReplayer::Attach(engine::InputService& input, FrameLoop& loop) {
  // The input service owns the source; input_ only points at it, so the service must outlive the
  // calls made through this object. The source is given recording_.frames, which stays a member
  // here for the whole replay.
  input_ = &input.AddSource<engine::ReplayInput>(recording_.frames);
  // Once the recorded frames are used up, the loop gets its own frame length back.
  loop.SetFrameSeconds([this](double own) { return input_->finished() ? own : input_->nextFrameSeconds(); });
}

// Before Attach there is nothing to play, which counts as finished.
bool RunReplayer::finished() const { return !input_ || input_->finished(); }

// Must be called once for each frame, since frame_ is matched against the recorder's frame
// numbers, which also count from 1.
void RunReplayer::AfterFrame(const engine::World& world) {
  ++frame_;
  std::optional<std::string> checksum = checksum_.AfterFrame(world);
  if (checksum) {
    engine::Log::Info("World checksum at " + std::to_string(checksum_.second()) + " s, frame " +
                      std::to_string(frame_) + ": " + *checksum);
  }
  const std::vector<engine::RecordedChecksum>& recorded = recording_.checksums;
  const bool expected = nextCheck_ < recorded.size() && recorded[nextCheck_].frame == frame_;
  // On most frames neither side has a checksum, and there is nothing to compare.
  if (!expected && !checksum) return;
  // Both sides must have a checksum at the same frame, with the same value. If the recording has
  // one at frame 60 and the replay only at 61, frame 60 already counts as the parting.
  if (expected && checksum && recorded[nextCheck_].value == *checksum) {
    ++matched_;
  } else if (parted_.empty()) {
    // Only the first parting is kept and logged; later differences usually just follow from it.
    parted_ = "at " + std::to_string(checksum_.second()) + " s (frame " + std::to_string(frame_) + "): the world is " +
              (checksum ? *checksum : std::string("not due a checksum")) + ", the recording has " +
              (expected ? recorded[nextCheck_].value : std::string("none"));
    engine::Log::Error("The replay parted from the recorded run " + parted_);
  }
  // The recorded checksum is used up whether or not it matched, so the next one can be found at
  // its own frame.
  if (expected) ++nextCheck_;
}

bool RunReplayer::Finish() const {
  if (!parted_.empty()) return false;
  // Stopping short gives a warning but does not fail the replay; only a parting does.
  if (frame_ < static_cast<long long>(recording_.frames.size())) {
    engine::Log::Warning("The replay stopped after " + std::to_string(frame_) + " of " +
                         std::to_string(recording_.frames.size()) + " recorded frames");
  }
  engine::Log::Info("The replay matched the recorded run: " + std::to_string(matched_) + " checksums alike over " +
                    std::to_string(frame_) + " frames");
  return true;
}

}  // namespace app
