/*
 * Writes small layers.json tables through the content fixture, loads them with LoadLayerNames and
 * reads the outcome back through the static Layers queries. One test covers good tables and the
 * replacement of an earlier one; the other loads faulty tables and expects a single error each,
 * with the sound entries still applied. The Layers state outlives a test object, so the fixture's
 * destructor resets it.
 */
#include <gmock/gmock.h>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/scene/LayerTable.h"
#include "tests/support/ContentFixture.h"

namespace {

using engine::Layers;
using engine::LogLevel;

class LayerTableTest : public testing_support::ContentFixture {
 protected:
  ~LayerTableTest() override { Layers::Reset(); }
};

TEST_F(LayerTableTest, NamesAndIgnoredPairsComeFromTheTable) {
  // Keys are layer numbers written as strings, while a pair may hold names or plain numbers; [10,
  // 10] stops layer 10 from colliding with itself.
  Write("layers.json", R"({"names": {"8": "Player", "10": "Track", "12": "PlayerRopePoint"},
      "ignoredCollisions": [["Player", "PlayerRopePoint"], [10, 10]]})");
  ASSERT_TRUE(engine::LoadLayerNames());
  EXPECT_EQ(Layers::NameToLayer("Track"), 10);
  // The table gives layer 0 no name, so "Default" has to survive the load.
  EXPECT_EQ(Layers::LayerToName(0), "Default");
  EXPECT_FALSE(Layers::Collide(8, 12));
  EXPECT_FALSE(Layers::Collide(12, 8)) << "a pair is ignored both ways";
  EXPECT_FALSE(Layers::Collide(10, 10));
  EXPECT_TRUE(Layers::Collide(8, 10));
  EXPECT_TRUE(Layers::Collide(8, 8));

  // A table read later replaces the earlier one, matrix and names alike.
  Write("layers.json", R"({"8": "Player"})");
  // Without a "names" object the top-level keys themselves are read as layer numbers.
  EXPECT_TRUE(engine::LoadLayerNames()) << "a table of names only is read too";
  EXPECT_EQ(Layers::NameToLayer("Player"), 8);
  EXPECT_EQ(Layers::NameToLayer("Track"), -1);
  EXPECT_TRUE(Layers::Collide(8, 12));
}

TEST_F(LayerTableTest, EachBadEntryIsNamedAndTheRestIsRead) {
  struct Case {
    const char* table;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"names": {"8": "Player"}, "ignoredCollisions": [["Player", "Ghost"]]})",
       R"(entry ["Player","Ghost"] names "Ghost", which is no layer name)"},
      {R"({"names": {"8": "Player"}, "ignoredCollisions": [["Player", 32]]})", "names 32, which is no layer"},
      {R"({"names": {"8": "Player"}, "ignoredCollisions": [["Player"]]})", "must be a pair of two layers"},
      {R"({"names": {"8": "Player"}, "ignoredCollisions": {"Player": "Track"}})", "must be a list of layer pairs"},
      {R"({"names": {"8": "Player", "40": "Far"}, "ignoredCollisions": []})", "'40' must be a layer number 0…31"},
      {R"({"names": {"8": "Player"}, "ignoredCollision": []})", "unknown key 'ignoredCollision'"},
      {R"({"8": "Player", "x": "Track"})", "'x' must be a layer number"},
  };
  for (const Case& c : cases) {
    Write("layers.json", c.table);
    // A fresh capture for each case keeps earlier errors out of the count of one.
    engine::LogCapture log;
    EXPECT_FALSE(engine::LoadLayerNames()) << c.table;
    EXPECT_EQ(log.entries().size(), 1u) << c.table << "\n" << log.Text();
    EXPECT_TRUE(log.Contains("layers.json: ", LogLevel::Error)) << log.Text();
    EXPECT_TRUE(log.Contains(c.expected, LogLevel::Error)) << c.table << "\n" << log.Text();
    EXPECT_EQ(Layers::NameToLayer("Player"), 8) << c.table << ": the good entries are read";
  }
}

}  // namespace
