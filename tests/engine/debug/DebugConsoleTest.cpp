/*
 * Drives the debug console through commands, log lines and scripted keys, and reads back its
 * answers, its stored lines and its frame times. Lines written through the engine's log reach the
 * console without a direct call, and Matching then filters them by level and text. Key presses and
 * frame times need a world step before the console shows them.
 */
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/debug/DebugConsole.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/WorldFixture.h"

namespace {

class DebugConsoleTest : public testing_support::WorldFixture {
 protected:
  // The console reads keys after the input service has taken the frame's events, as in the game.
  engine::InputService& input = world.AddSystem<engine::InputService>();
  // Members are initialised in the order they are declared, so moving this above the input service
  // would put the console first.
  engine::DebugConsole& console = world.AddSystem<engine::DebugConsole>(world);

  // Keeps just the text, so expectations need not spell out the other parts of a line.
  static std::vector<std::string> Texts(const std::vector<engine::DebugConsole::Line>& lines) {
    std::vector<std::string> out;
    for (const auto& line : lines) out.push_back(line.text);
    return out;
  }
};

TEST_F(DebugConsoleTest, CommandsRunWithTheirArgumentsAndAnswerInTheLog) {
  std::string seen;
  // The handler writes to a local variable by reference, and the command is removed again before
  // that variable goes away.
  console.AddCommand("echo", "echo TEXT: say it back", [&](std::string_view args) {
    seen = std::string(args);
    return "said " + seen;
  });
  // Spaces before the name and between name and arguments are cut, while the space inside the
  // arguments stays.
  EXPECT_EQ(console.Execute("  echo   hello there  "), "said hello there");
  EXPECT_EQ(seen, "hello there");
  EXPECT_EQ(console.Execute("nope 1"), "Unknown command 'nope'; 'help' lists the commands");
  // A blank line is not an unknown command: it gives an empty answer.
  EXPECT_EQ(console.Execute("   "), "");
  EXPECT_NE(console.Execute("help").find("echo TEXT: say it back"), std::string::npos);
  // The three flags let through info, warning and error lines in that order, and an empty search
  // text matches every line.
  const auto lines = Texts(console.Matching(true, true, true, ""));
  // The echoed command loses its leading spaces but keeps the inner ones as typed.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "> echo   hello there"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "said hello there"), lines.end());

  console.RemoveCommand("echo");
  // A search from the back limited to position 0 tests whether the answer starts with this text.
  EXPECT_EQ(console.Execute("echo x").rfind("Unknown command", 0), 0u);
}

TEST_F(DebugConsoleTest, LogViewFiltersByLevelAndSearchesWithoutCase) {
  engine::Log::Info("Loaded level 3");
  engine::Log::Warning("Slow frame: 40 ms");
  engine::Log::Error("Level 4 could not load");
  // The error line also contains the word, in capitals, but its level is switched off.
  EXPECT_EQ(Texts(console.Matching(true, false, false, "level")), (std::vector<std::string>{"Loaded level 3"}));
  EXPECT_EQ(Texts(console.Matching(true, true, true, "LEVEL")),
            (std::vector<std::string>{"Loaded level 3", "Level 4 could not load"}));
  EXPECT_EQ(Texts(console.Matching(false, true, true, "")),
            (std::vector<std::string>{"Slow frame: 40 ms", "Level 4 could not load"}));
}

TEST_F(DebugConsoleTest, KeepsTheNewestLinesFromAnyThread) {
  std::thread writer([] {
    for (std::size_t i = 0; i < engine::DebugConsole::kMaxLines + 10; ++i)
      engine::Log::Info("line " + std::to_string(i));
  });
  // Joined before reading, so all lines have been written when they are counted.
  writer.join();
  const auto lines = console.Matching(true, true, true, "line ");
  ASSERT_EQ(lines.size(), engine::DebugConsole::kMaxLines);
  EXPECT_EQ(lines.front().text, "line 10");
  EXPECT_EQ(lines.back().text, "line " + std::to_string(engine::DebugConsole::kMaxLines + 9));
}

TEST_F(DebugConsoleTest, RecordsFrameTimesAndOpensWithTheBackquoteOnlyWhenAllowed) {
  Step(3);
  const std::vector<float> frames = console.FrameTimesMs();
  ASSERT_EQ(frames.size(), 3u);
  // A fixture step lasts 1/60 s, which is about 16.67 ms.
  EXPECT_NEAR(frames.back(), 1000.0f / 60.0f, 0.01f);

  auto& keys = input.AddSource<engine::ScriptedInput>();
  keys.KeyDown(engine::Key::Backquote);
  Step();
  EXPECT_FALSE(console.visible()) << "no access code configured, no key";
  // The key has to come up first, otherwise the second KeyDown would not be a new press.
  keys.KeyUp(engine::Key::Backquote);
  Step();
  console.SetToggleKeyEnabled(true);
  keys.KeyDown(engine::Key::Backquote);
  Step();
  EXPECT_TRUE(console.visible());
}

}  // namespace
