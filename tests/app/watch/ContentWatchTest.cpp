/*
 * Saves over content files as an editor would and checks what a poll of the content watch makes of
 * it. A batch of good files makes Poll return true, brings in the new content and calls the reload
 * callback once. A batch with a broken file makes it return false, calls nothing and leaves the
 * old content in use. The callback here only counts, so no level is loaded.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "app/ContentWatch.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Templates.h"
#include "game/effects/LevelVisualSettings.h"
#include "game/registry/GameComponents.h"
#include "tests/support/ContentFixture.h"

namespace {

// A level maker's edits, each saved a second after the one before, as a file watcher sees them.
class ContentWatchTest : public testing_support::ContentFixture {
 protected:
  ContentWatchTest() {
    // Both files must exist before the watch is built, so that they are its starting point and not
    // a change.
    Write("templates/crate.json", R"({"name": "Crate"})");
    Write("scenes/levels/level1.json", R"({"name": "level1", "objects": []})");
    watch = std::make_unique<app::ContentWatch>([this] { ++reloads; });
  }
  void Save(const std::string& file, const std::string& text) {
    Write(file, text);
    const auto path = dir() / file;
    // Saves within one test can be too close together for file times to differ, so each time is
    // pushed ahead by a growing step: one second for the first save, two for the second.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(++saves));
  }
  std::string CrateName() {
    engine::GameObject* crate = engine::Templates::Find("crate");
    return crate ? crate->name() : "<none>";
  }

  int reloads = 0;
  int saves = 0;
  std::unique_ptr<app::ContentWatch> watch;
};

TEST_F(ContentWatchTest, AnEditedTemplateIsReadAfreshAndTheLevelReloadsOnce) {
  // The template is looked up before the edit, so the later check shows that one already in use
  // gives way to the new one.
  EXPECT_EQ(CrateName(), "Crate");
  EXPECT_FALSE(watch->Poll()) << "nothing changed yet";
  Save("templates/crate.json", R"({"name": "BigCrate"})");
  Save("scenes/levels/level1.json", R"({"name": "level1", "objects": [{"template": "crate"}]})");
  EXPECT_TRUE(watch->Poll());
  EXPECT_EQ(reloads, 1) << "one reload for a batch of saves";
  EXPECT_EQ(CrateName(), "BigCrate");
  // The change was used up by the poll before, so a second one must not reload again.
  EXPECT_FALSE(watch->Poll());
  EXPECT_EQ(reloads, 1);
}

TEST_F(ContentWatchTest, ANewLevelFileCountsAsAChange) {
  Save("scenes/levels/level2.json", R"({"name": "level2", "objects": []})");
  EXPECT_TRUE(watch->Poll());
  EXPECT_EQ(reloads, 1);
}

// Half-typed files: the level in play stays, the log says why, and the fixed file reloads it.
TEST_F(ContentWatchTest, AFileThatCannotBeReadLeavesTheLevelInPlay) {
  struct Broken {
    const char* file;
    const char* text;
    const char* logged;
  };
  const Broken cases[] = {
      {"scenes/levels/level1.json", R"({"name": "level1", "objects": [)", "scenes/levels/level1.json cannot be read"},
      {"scenes/levels/level1.json", R"({"name": "level1"})", "has no \"objects\" list"},
      {"templates/crate.json", R"(["Crate"])", "templates/crate.json holds no object"},
  };
  EXPECT_EQ(CrateName(), "Crate");
  for (const Broken& c : cases) {
    engine::LogCapture log;
    Save(c.file, c.text);
    EXPECT_FALSE(watch->Poll()) << c.file;
    EXPECT_TRUE(log.Contains(c.logged, engine::LogLevel::Error)) << log.Text();
    EXPECT_TRUE(log.Contains("the level in play stays as it was")) << log.Text();
  }
  EXPECT_EQ(reloads, 0);
  EXPECT_EQ(CrateName(), "Crate") << "a broken template keeps the old one";

  // Both files are still broken at this point, level1.json from the second case and crate.json
  // from the third, so both are mended before the next poll.
  Save("scenes/levels/level1.json", R"({"name": "level1", "objects": []})");
  Save("templates/crate.json", R"({"name": "FixedCrate"})");
  EXPECT_TRUE(watch->Poll());
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(CrateName(), "FixedCrate");
}

TEST_F(ContentWatchTest, AThemeHeldByTheMainSceneTakesTheNewValues) {
  RegisterGameComponents();
  Write("themes/dusk.json", R"({"fogColor": "#102030"})");
  const std::shared_ptr<LevelVisualSettings> held = engine::Assets::Load<LevelVisualSettings>("dusk");
  ASSERT_TRUE(held);
  Save("themes/dusk.json", R"({"fogColor": "#FF0000"})");
  EXPECT_TRUE(watch->Poll());
  // The same object must come back, because a scene that holds it does not load it again: the new
  // values have to be written into it. Its red goes from 16 / 255, about 0.06, to 1.
  EXPECT_EQ(engine::Assets::Load<LevelVisualSettings>("dusk"), held);
  EXPECT_FLOAT_EQ(held->fogColor.r, 1.0f);
}

}  // namespace
