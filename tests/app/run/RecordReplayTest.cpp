/*
 * Records a run to a file, plays the file back in a second run and demands the same checksums,
 * journal and saved state. The recording run is steered by a scripted input source added to the
 * input service; the replay gets no such source and a data folder of its own, so only the
 * recording links the two. Other tests change or cut the file between the runs and look at the log
 * and the exit code: 0 for a match, 2 for a refused file, 3 for a replay that parted from its
 * recording.
 */
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/Run.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputService.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

using ::testing::HasSubstr;

// A player made of code: it weaves a finger across the lower screen and taps the end screen's
// button to go on, so a run passes from one level to the next.
class ScriptedPlayer final : public engine::InputSource {
 public:
  explicit ScriptedPlayer(engine::World& world) : world_(world) {}

  // With a button on show, the weaving finger is lifted and the button tapped; otherwise the
  // finger goes down once and moves from then on. The choice rests on the frame count and the
  // state of the world alone, with no clock or random number.
  void Poll(std::vector<engine::InputEvent>& out, const engine::InputService&) override {
    ++frame_;
    const glm::vec2 screen(engine::Screen::width(), engine::Screen::height());
    if (const std::optional<Shown> button = OnShowButton()) {
      // The weaving finger is released before the tap begins, so the pointer is not pressed twice.
      // Both events can go out in the same frame, the release first.
      if (down_) out.push_back(engine::InputEvent::PointerUp(finger_));
      down_ = false;
      // One tap a screen, as a person gives: down in one frame, up in the next.
      if (button->button != tapped_) {
        out.push_back(engine::InputEvent::PointerDown(button->centre));
        tapped_ = button->button;
      } else if (!lifted_) {
        out.push_back(engine::InputEvent::PointerUp(button->centre));
        lifted_ = true;
      }
      return;
    }
    // With no button on show the last tap is forgotten, so the next screen gets a tap even if its
    // button is the same object.
    tapped_ = nullptr;
    lifted_ = false;
    // Swings between 0.2 and 0.8 of the width, at 0.3 of the height. A full swing takes 2 pi /
    // 0.05, about 126 frames.
    finger_ = {screen.x * (0.5f + 0.3f * std::sin(static_cast<float>(frame_) * 0.05f)), screen.y * 0.3f};
    out.push_back(down_ ? engine::InputEvent::PointerMove(finger_) : engine::InputEvent::PointerDown(finger_));
    down_ = true;
  }

 private:
  struct Shown {
    const engine::Button* button;
    glm::vec2 centre;
  };
  // A button counts as on show only if a raycast at its centre ends on it or on something inside
  // it, so a covered one is passed over. The names are tried in order: NoThanksButton wins when
  // both could be tapped.
  std::optional<Shown> OnShowButton() const {
    const auto* events = world_.GetSystem<engine::EventSystem>();
    for (const char* name : {"NoThanksButton", "ContinueButton"}) {
      for (engine::Button* button : engine::FindObjectsOfType<engine::Button>()) {
        if (button->gameObject().name() != name || !button->IsInteractable()) continue;
        const auto* rect = engine::AsRectTransform(&button->gameObject().transform());
        if (!rect) continue;
        const auto corners = rect->GetWorldCorners();
        // Corners 0 and 2 lie opposite each other, so halfway between them is the centre.
        const glm::vec2 centre = glm::vec2(corners[0] + corners[2]) * 0.5f;
        const engine::Graphic* hit = events ? events->Raycast(centre) : nullptr;
        // The graphic hit may be a child of the button, so the search climbs from parent to parent
        // until it meets the button's own transform. With no hit the loop does not start.
        for (const engine::Transform* t = hit ? &hit->gameObject().transform() : nullptr; t; t = t->parent()) {
          if (t == &button->gameObject().transform()) return Shown{button, centre};
        }
      }
    }
    return std::nullopt;
  }

  engine::World& world_;
  long long frame_ = 0;
  glm::vec2 finger_{0.0f};
  bool down_ = false;
  const engine::Button* tapped_ = nullptr;
  bool lifted_ = false;
};

std::string FileText(const std::filesystem::path& path) { return engine::ReadWholeFile(path).value_or("<missing>"); }

// Keeps the lines whole and in order, so comparing two runs shows a checksum that is missing,
// extra or different.
std::vector<std::string> ChecksumLines(const engine::LogCapture& log) {
  std::vector<std::string> lines;
  for (const engine::LogEntry& entry : log.entries()) {
    if (entry.message.starts_with("World checksum")) lines.push_back(entry.message);
  }
  return lines;
}

class RecordReplayTest : public ::testing::Test {
 protected:
  // The first level is won at once; the scripted player goes on and plays the second.
  int Record(long long frames) {
    app::Options options;
    options.headless = true;
    options.frames = frames;
    options.seed = 77;
    options.endLevel = "win";
    options.dataDir = recorded.path().string();
    options.record = file.string();
    return app::Run(options, [](engine::World& world) {
      world.GetSystem<engine::InputService>()->AddSource<ScriptedPlayer>(world);
    });
  }
  // Sets no seed, no frame count and no forced win: the replay can match only if it takes these
  // from the recording.
  int Replay(const std::filesystem::path& dataDir) {
    app::Options options;
    options.headless = true;
    options.dataDir = dataDir.string();
    options.replay = file.string();
    return app::Run(options);
  }
  // Writes the changed recording out anew through ToText, so the file is still accepted as whole
  // and the change comes to light only while it is played.
  void Reseal(const std::function<void(engine::InputRecording&)>& change) {
    std::optional<engine::InputRecording> recording = engine::InputRecording::Parse(FileText(file), nullptr);
    ASSERT_TRUE(recording);
    change(*recording);
    ASSERT_TRUE(engine::WriteFileAtomically(file, recording->ToText()));
  }

  platform_tests::TempFolder recorded;
  platform_tests::TempFolder replayed;
  platform_tests::TempFolder files;
  // Members are built in the order of their declaration, so files has to stand above this one,
  // which is made from its path.
  std::filesystem::path file = files.path() / "run.replay";
};

TEST_F(RecordReplayTest, AReplayOfARunOverTwoLevelsEndsInTheSameWorldJournalAndSavedState) {
  engine::LogCapture recordLog;
  ASSERT_EQ(Record(900), 0);
  const std::vector<std::string> recordedChecksums = ChecksumLines(recordLog);
  // This is the raw file and not a value read through the store. The state is a string inside the
  // JSON there, so its quotes carry backslashes.
  ASSERT_THAT(FileText(recorded.path() / "prefs.json"), HasSubstr(R"(\"Level\":{\"Value\":2})"))
      << "the scripted player went on to the second level";
  ASSERT_EQ(recordedChecksums.size(), 15u) << "one a second of 900 frames at 60 a second";

  engine::LogCapture replayLog;
  EXPECT_EQ(Replay(replayed.path()), 0);
  EXPECT_EQ(ChecksumLines(replayLog), recordedChecksums);
  EXPECT_TRUE(replayLog.Contains("matched the recorded run: 15 checksums", engine::LogLevel::Info)) << replayLog.Text();
  EXPECT_EQ(FileText(replayed.path() / "prefs.json"), FileText(recorded.path() / "prefs.json"));
  EXPECT_EQ(FileText(replayed.path() / "analytics.jsonl"), FileText(recorded.path() / "analytics.jsonl"));
}

TEST_F(RecordReplayTest, AReplayStartsFromTheRecordedStateAndSaysWhereItPartsFromTheRun) {
  {
    app::Options options;
    options.headless = true;
    options.frames = 30;
    // The recording then starts from a state that the replay's empty folder lacks, so the two can
    // end alike only if the recording brings that state along.
    options.level = 3;
    options.dataDir = recorded.path().string();
    ASSERT_EQ(app::Run(options), 0) << "a run before the recording leaves a saved state";
  }
  ASSERT_EQ(Record(240), 0);
  {
    engine::LogCapture log;
    EXPECT_EQ(Replay(replayed.path()), 0) << log.Text();
    EXPECT_EQ(FileText(replayed.path() / "prefs.json"), FileText(recorded.path() / "prefs.json"));
  }
  // Checksums come once a second, so index 2 is the one of the third second, which the log names
  // below.
  Reseal([](engine::InputRecording& r) { r.checksums[2].value = "0000000000000000"; });
  platform_tests::TempFolder again;
  engine::LogCapture log;
  EXPECT_EQ(Replay(again.path()), 3);
  EXPECT_TRUE(log.Contains("parted from the recorded run at 3 s", engine::LogLevel::Error)) << log.Text();
}

TEST_F(RecordReplayTest, ARecordingOfAnotherBuildOrADamagedOneIsRefusedAndNothingRuns) {
  ASSERT_EQ(Record(60), 0);
  // Kept in memory because each case overwrites the file, so every damaged version starts from the
  // good text and not from the one before.
  const std::string good = FileText(file);
  struct Case {
    const char* what;
    std::function<std::string()> text;
    const char* message;
  };
  const std::vector<Case> cases{
      {"another build",
       [&] {
         // Going through ToText leaves the version as the only thing wrong, so the refusal must
         // name the build and not call the file damaged.
         std::optional<engine::InputRecording> r = engine::InputRecording::Parse(good, nullptr);
         r->version = "0.0.1-other";
         return r->ToText();
       },
       "was recorded by build 0.0.1-other and this is build"},
      {"a changed byte",
       [&] {
         std::string text = good;
         // Turns the first 77 into 87 in the finished text, so what the file says no longer fits
         // its seals.
         text[text.find("77")] = '8';
         return text;
       },
       "damaged"},
      {"cut off in its header", [&] { return good.substr(0, good.find('\n') / 2); }, "cut off at once"},
      {"empty", [] { return std::string(); }, "it is empty"},
      {"not a recording", [] { return std::string("{\"Data\":1}\n"); }, "not a Strand Rush replay"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(engine::WriteFileAtomically(file, c.text()));
    platform_tests::TempFolder data;
    engine::LogCapture log;
    EXPECT_EQ(Replay(data.path()), 2) << c.what;
    EXPECT_TRUE(log.Contains(c.message, engine::LogLevel::Error)) << c.what << ": " << log.Text();
    EXPECT_FALSE(std::filesystem::exists(data.path() / "prefs.json")) << c.what << ": nothing ran";
  }
}

TEST_F(RecordReplayTest, ARecordingCutOffByAKillIsPlayedUpToItsLastSealedSecond) {
  ASSERT_EQ(Record(300), 0);
  // What a kill just after the third second leaves: the pieces up to its seal and a line begun.
  const std::string text = FileText(file);
  const std::size_t third = text.find("\"frame\":181");
  ASSERT_NE(third, std::string::npos) << text;
  // Finds the first seal after the third checksum's frame and the end of that line. Keeping seal +
  // 1 characters keeps the newline as well, so the unfinished line added next starts on its own.
  const std::size_t seal = text.find('\n', text.find("{\"seal\"", third));
  ASSERT_TRUE(engine::WriteFileAtomically(file, text.substr(0, seal + 1) + "{\"dt\":0.0166"));
  engine::LogCapture log;
  EXPECT_EQ(Replay(replayed.path()), 0);
  // A lost tail is only a warning and the run still returns 0, unlike a changed byte, which gets
  // the file refused.
  EXPECT_TRUE(log.Contains("stopped without ending", engine::LogLevel::Warning)) << log.Text();
  EXPECT_TRUE(log.Contains("matched the recorded run: 3 checksums alike over 181 frames")) << log.Text();
}

}  // namespace
