/*
 * Hands command lines to the option parser and checks what comes back, without running the game. A
 * bad value must ask for an exit with a code other than 0 and give a short, readable reason; a
 * good one must arrive in the options unchanged.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

// A command line begins with the program's own name, so one is put in front and the cases list
// only what follows it.
app::ParseResult Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "strandrush");
  return app::ParseOptions(static_cast<int>(args.size()), args.data());
}

TEST(OptionsTest, BadValuesAreRefusedWithTheReasonInWords) {
  struct Case {
    std::vector<const char*> args;
    const char* says;
  };
  const Case cases[] = {
      {{"--frames", "-1"}, "-1 is less than 0"},
      {{"--frames", "ten"}, "ten is not a whole number"},
      {{"--frames", "99999999999999999999999"}, "is too large"},
      {{"--level", "abc"}, "abc is not a whole number"},
      {{"--level", "2.5"}, "2.5 is not a whole number"},
      {{"--level", "0"}, "0 is less than 1"},
      {{"--data-dir", ""}, "an empty folder name is refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    // Both streams are captured and joined, so the test does not depend on which of them carries
    // the message.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const app::ParseResult result = Parse(c.args);
    const std::string said = testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
    EXPECT_TRUE(result.exit);
    EXPECT_NE(result.exitCode, 0);
    EXPECT_THAT(said, testing::HasSubstr(c.says));
    EXPECT_LT(said.size(), 300u) << "no range of hundreds of digits";
  }
}

TEST(OptionsTest, GoodValuesAreTaken) {
  // Both numbers lie on an edge: 0 is the fewest frames allowed, and 2147483647 is the largest
  // 32-bit int.
  const app::ParseResult result = Parse({"--frames", "0", "--level", "2147483647", "--data-dir", "/tmp/x"});
  ASSERT_FALSE(result.exit);
  EXPECT_EQ(result.options.frames, 0);
  EXPECT_EQ(result.options.level, 2147483647);
  EXPECT_EQ(result.options.dataDir, "/tmp/x");
  EXPECT_FALSE(result.options.stats) << "off unless asked for";
}

TEST(OptionsTest, StatsIsAFlag) {
  const app::ParseResult on = Parse({"--headless", "--stats", "--frames", "600"});
  ASSERT_FALSE(on.exit);
  EXPECT_TRUE(on.options.stats);
  EXPECT_EQ(on.options.frames, 600);
  EXPECT_TRUE(on.options.headless);
}

}  // namespace
