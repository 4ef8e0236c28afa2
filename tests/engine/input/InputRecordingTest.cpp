/*
 * Checks the text form of an input recording in both directions: ToText writes it, and Parse gives
 * back an equal recording or refuses with a reason. The text is JSON lines cut into pieces, each
 * closed by a seal line. The tests go from a full round trip through recordings cut short and
 * bytes changed after sealing to text with a valid seal but wrong content. A checksum's frame
 * number counts the frames before it, which decides where lines and pieces are split.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/InputRecording.h"
#include "engine/platform/Sha256.h"

namespace {

using engine::InputEvent;
using engine::InputRecording;
using ::testing::HasSubstr;

// Closes a body with a correct hash, so that Parse gets past the seal and has to judge the content
// itself. The body must end in a newline, as the seal stands on its own line.
std::string Sealed(const std::string& body) { return body + R"({"seal":")" + engine::Sha256Hex(body) + "\"}\n"; }

constexpr const char* kHeader = R"({"replay":1,"version":"1.2.3","seed":9,"width":540,"height":960})"
                                "\n";

// Compares floats exactly, because a replay that came back slightly rounded would not be the same
// input.
bool SameEvent(const InputEvent& a, const InputEvent& b) {
  return a.type == b.type && a.pointerId == b.pointerId && a.button == b.button && a.position == b.position &&
         a.key == b.key && a.repeat == b.repeat && a.text == b.text && a.gamepadId == b.gamepadId && a.axis == b.axis &&
         a.value == b.value;
}

TEST(InputRecordingTest, EveryEventFrameLengthAndChecksumReadsBackExactly) {
  InputRecording r;
  r.version = "1.2.3";
  // Larger than the signed 32-bit maximum of 2147483647, so reading the seed as a signed int would
  // spoil it.
  r.seed = 4000000000u;
  r.width = 1080;
  r.height = 1920;
  r.settings = {{"endLevel", "win"}, {"level", 4}};
  // Holds quotes, escaped quotes and a newline, which must survive being put inside another JSON
  // string.
  r.startState = "{\"Data\":\"{\\\"Game\\\":1}\"}\n";
  // Differs from 1/60 by so little that writing it with too few digits would lose the difference.
  const double odd = 1.0 / 60.0 + 1e-15;
  // Mixes runs of quiet frames, very small and very large coordinates, a negative gamepad id, text
  // that needs escaping and a frame of zero length.
  r.frames = {{odd, {}},
              {odd, {}},
              {odd, {}},
              {0.1,
               {InputEvent::PointerDown({0.1f, 1e-7f}, 2, 1), InputEvent::PointerMove({-3.3f, 7e6f}, 1),
                InputEvent::PointerUp({5.5f, 6.25f})}},
              {odd,
               {InputEvent::KeyDown(engine::Key::F12, true), InputEvent::KeyUp(engine::Key::A),
                InputEvent::Text("é\"\n"), InputEvent::ScreenSize({1080, 1920}), InputEvent::GamepadAdded(-1),
                InputEvent::GamepadAxisMoved(3, engine::GamepadAxis::TriggerRight, -0.3333333f),
                InputEvent::GamepadRemoved(3)}},
              {odd, {}},
              {odd, {}},
              {0.0, {}}};
  r.checksums = {{2, "aa"}, {7, "bb"}};

  const std::string text = r.ToText();
  std::string error;
  const std::optional<InputRecording> back = InputRecording::Parse(text, &error);
  ASSERT_TRUE(back) << error << "\n" << text;
  EXPECT_EQ(back->version, r.version);
  EXPECT_EQ(back->seed, r.seed);
  EXPECT_EQ(back->width, 1080);
  EXPECT_EQ(back->height, 1920);
  EXPECT_EQ(back->settings, r.settings);
  EXPECT_EQ(back->startState, r.startState);
  ASSERT_EQ(back->frames.size(), r.frames.size());
  for (std::size_t i = 0; i < r.frames.size(); ++i) {
    // Exact on purpose: the frame lengths have to come back bit for bit.
    EXPECT_EQ(back->frames[i].seconds, r.frames[i].seconds) << "frame " << i;
    ASSERT_EQ(back->frames[i].events.size(), r.frames[i].events.size()) << "frame " << i;
    for (std::size_t e = 0; e < r.frames[i].events.size(); ++e) {
      EXPECT_TRUE(SameEvent(back->frames[i].events[e], r.frames[i].events[e])) << "frame " << i << " event " << e;
    }
  }
  ASSERT_EQ(back->checksums.size(), 2u);
  EXPECT_EQ(back->checksums[0].frame, 2);
  EXPECT_EQ(back->checksums[1].frame, 7);
  EXPECT_EQ(back->checksums[1].value, "bb");
  // The first three frames are quiet and equally long, but checksum 2 falls after two of them, so
  // those two share a line and the third starts another.
  EXPECT_THAT(text, HasSubstr(R"("n":2)")) << "quiet frames share a line up to a checksum";
  EXPECT_TRUE(back->ended);
}

// As the recorder leaves it when the run dies: sealed pieces, then perhaps half a piece.
TEST(InputRecordingTest, ARunThatStoppedWithoutEndingIsReadUpToItsLastSeal) {
  InputRecording r;
  r.version = "1.2.3";
  r.width = r.height = 100;
  // Checksums after frames 4 and 8 close two pieces, and the last two frames form a third.
  r.frames.assign(10, {0.5, {InputEvent::PointerMove({1, 2})}});
  r.checksums = {{4, "aa"}, {8, "bb"}};
  // Leaves out the end mark, as in a run that was broken off.
  r.ended = false;
  const std::string text = r.ToText();
  // Finds the second checksum first and then the seal that follows it; the cut is made just after
  // that seal's newline.
  const std::size_t secondSeal = text.find("{\"seal\"", text.find("\"bb\""));
  const std::string upToSecondSeal = text.substr(0, text.find('\n', secondSeal) + 1);
  // The middle case adds one complete frame line and half of another. Even the complete one is
  // dropped, because no seal covers it.
  for (const std::string& cut : {text, upToSecondSeal + "{\"dt\":0.5}\n{\"dt\":0.", upToSecondSeal}) {
    std::string error;
    const std::optional<InputRecording> back = InputRecording::Parse(cut, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_FALSE(back->ended);
    EXPECT_EQ(back->frames.size(), cut == text ? 10u : 8u) << "a piece without its seal is left out";
    EXPECT_EQ(back->checksums.size(), 2u);
  }
}

TEST(InputRecordingTest, AChangedByteOrAPieceAfterTheEndIsRefused) {
  InputRecording r;
  r.version = "1.2.3";
  r.width = r.height = 100;
  r.frames.assign(3, {0.25, {}});
  r.checksums = {{2, "aa"}};
  const std::string text = r.ToText();
  std::string changed = text;
  // Turns 0.25 into 1.25, which is still valid JSON and a possible frame length, so the seal alone
  // can reveal the change.
  changed[changed.find("0.25")] = '1';
  // Repeats everything after the first seal, so a piece that was well formed in its own place now
  // follows the end.
  const std::string twice = text + text.substr(text.find('\n', text.find("{\"seal\"")) + 1);
  for (const std::string& bad : {changed, twice, std::string(), std::string("{\"Data\":1}\n")}) {
    std::string error;
    EXPECT_FALSE(InputRecording::Parse(bad, &error)) << bad;
    EXPECT_FALSE(error.empty());
  }
}

TEST(InputRecordingTest, SealedTextThatIsNotAsWrittenIsRefusedWithItsLine) {
  struct Case {
    std::string body;
    const char* reason;
  };
  // A std::string copy, since two plain character pointers cannot be joined with a plus sign.
  const std::string h = kHeader;
  // Each body has one fault. The reasons are fragments of the message, with the line number where
  // the test pins it down.
  const std::vector<Case> cases{
      {R"({"replay":2,"version":"1.2.3","seed":9,"width":540,"height":960})"
       "\n",
       "line 1: it is not a Strand Rush replay"},
      {R"({"replay":1,"version":"1.2.3","seed":-1,"width":540,"height":960})"
       "\n",
       "line 1: the seed"},
      {R"({"replay":1,"version":"1.2.3","seed":9,"width":0,"height":960})"
       "\n",
       "line 1: \"width\""},
      {h + "not json\n", "line 2: it is not JSON"},
      {h + R"({"dt":-1})" + "\n", "line 2: a frame's length is out of range"},
      {h + R"({"dt":0.01,"n":0})" + "\n", "line 2: \"n\""},
      {h + R"({"dt":0.01,"n":99999999})" + "\n", "line 2: \"n\""},
      {h + R"({"dt":0.01,"ev":[{"e":"warp"}]})" + "\n", "unknown event \"warp\""},
      {h + R"({"dt":0.01,"ev":[{"e":"keydown","key":9999}]})" + "\n", "\"key\""},
      {h + R"({"dt":0.01,"ev":[{"e":"down","x":"left","y":1}]})" + "\n", "\"x\" is not a number"},
      {h + R"({"dt":0.01,"ev":[{"e":"axis","pad":0,"axis":6,"v":1}]})" + "\n", "\"axis\""},
      {h + R"({"frame":1,"check":"aa"})" + "\n", "line 2: a checksum names a frame that was not recorded"},
      {h + R"({"dt":0.01})" + "\n" + R"({"end":2})" + "\n", "line 3: its end line does not count"},
      {h + R"({"end":0})" + "\n" + R"({"dt":0.01})" + "\n", "line 3: it goes on after its end"},
  };
  for (const Case& c : cases) {
    std::string error;
    // Sealing each body here rules out a broken seal as the cause of the refusal.
    EXPECT_FALSE(InputRecording::Parse(Sealed(c.body), &error)) << c.body;
    EXPECT_THAT(error, HasSubstr(c.reason)) << c.body;
  }
}

}  // namespace
