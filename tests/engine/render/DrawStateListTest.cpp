// The list of draw states prepared ahead: what a run writes reads back as it was, and a list that
// is missing or broken costs the game its preparing, never its start, with the reason logged.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/DrawStateList.h"
#include "tests/support/ContentFixture.h"

namespace {

using engine::LoadDrawStateList;
using engine::LogCapture;
using engine::LogLevel;

class DrawStateListTest : public testing_support::ContentFixture {};

TEST_F(DrawStateListTest, AWrittenListReadsBackAsItWas) {
  const std::vector<std::string> names = {"shadow off write shadow-map none", "name with \"quotes\" and \\"};
  ASSERT_TRUE(engine::SaveDrawStateList(dir() / "states.json", names));
  EXPECT_EQ(LoadDrawStateList("states.json"), names);
  ASSERT_TRUE(engine::SaveDrawStateList(dir() / "empty.json", {}));
  EXPECT_TRUE(LoadDrawStateList("empty.json").empty());
}

TEST_F(DrawStateListTest, AMissingOrBrokenListPreparesNothingAndSaysWhy) {
  struct Case {
    const char* file;
    const char* text;  ///< null: no such file
    std::vector<std::string> names;
    const char* logged;
  };
  const Case cases[] = {
      {"render/missing.json", nullptr, {}, "render/missing.json"},
      {"render/cut.json", "[\"sky off test-less-equal screen none\",", {}, "render/cut.json"},
      {"render/object.json", "{\"states\": []}", {}, "not a list of draw states"},
      {"render/mixed.json",
       "[\"shadow off write shadow-map none\", 3, null]",
       {"shadow off write shadow-map none"},
       "2 entries are not names"},
  };
  for (const Case& c : cases) {
    if (c.text) Write(c.file, c.text);
    LogCapture log;
    EXPECT_EQ(LoadDrawStateList(c.file), c.names) << c.file;
    EXPECT_TRUE(log.Contains(c.logged, LogLevel::Error)) << c.file << "\n" << log.Text();
  }
}

TEST_F(DrawStateListTest, AListThatCannotBeWrittenIsAFailureWithTheReason) {
  Write("render/blocker", "a file where a folder would have to be");
  LogCapture log;
  EXPECT_FALSE(engine::SaveDrawStateList(dir() / "render" / "blocker" / "states.json", {"a"}));
  EXPECT_TRUE(log.Contains("cannot be written", LogLevel::Error)) << log.Text();
}

}  // namespace
