#include <csignal>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PrefsStore.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::PrefsStore;

std::string Read(const std::filesystem::path& path) { return engine::ReadWholeFile(path).value_or("<missing>"); }

void Write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

class PrefsStoreTest : public testing_support::WorldFixture {
 protected:
  platform_tests::TempFolder folder;
  std::filesystem::path file = folder.path() / "prefs.json";
};

TEST_F(PrefsStoreTest, ValuesSurviveARestartWithTheirTypes) {
  {
    PrefsStore store(file);
    store.SetInt("level", 7);
    store.SetFloat("volume", 0.25f);
    store.SetString("name", "Ann \"the\" ünicode");
    store.SetInt("gone", 1);
    store.DeleteKey("gone");
    ASSERT_TRUE(store.Flush());
  }
  PrefsStore store(file);
  EXPECT_EQ(store.GetInt("level"), 7);
  EXPECT_EQ(store.GetFloat("volume"), 0.25f);
  EXPECT_EQ(store.GetString("name"), "Ann \"the\" ünicode");
  EXPECT_FALSE(store.HasKey("gone"));
  // A value read under another type is as good as missing.
  EXPECT_EQ(store.GetFloat("level", -1.0f), -1.0f);
  EXPECT_EQ(store.GetInt("volume", -1), -1);
  EXPECT_EQ(store.GetString("level", "x"), "x");
  EXPECT_EQ(store.GetInt("missing", 3), 3);
}

TEST_F(PrefsStoreTest, PersistsAtTheEndOfAFrameOnlyWhenSomethingChanged) {
  auto& store = world.AddSystem<PrefsStore>(file);
  Step();
  EXPECT_FALSE(std::filesystem::exists(file)) << "nothing changed, nothing written";
  engine::Prefs::SetInt("AH_GA_Level", 2);
  EXPECT_FALSE(std::filesystem::exists(file)) << "written at the end of the frame, not at once";
  Step();
  EXPECT_EQ(Read(file), R"({"AH_GA_Level":2})");
  EXPECT_FALSE(store.dirty());
  engine::Prefs::SetInt("AH_GA_Level", 2);
  EXPECT_FALSE(store.dirty()) << "the same value is no change";
}

TEST_F(PrefsStoreTest, FailedWriteKeepsTheOldFileAndRetries) {
  struct Case {
    const char* what;
    void (*block)(const std::filesystem::path& file);
    void (*unblock)(const std::filesystem::path& file);
  };
  static rlimit saved;
  const Case cases[] = {
      {"temp file cannot be created",
       [](const std::filesystem::path& f) { std::filesystem::create_directory(f.string() + ".tmp"); },
       [](const std::filesystem::path& f) { std::filesystem::remove(f.string() + ".tmp"); }},
      {"storage full in the middle of the write",
       [](const std::filesystem::path&) {
         std::signal(SIGXFSZ, SIG_IGN);
         getrlimit(RLIMIT_FSIZE, &saved);
         rlimit small = saved;
         small.rlim_cur = 8;
         setrlimit(RLIMIT_FSIZE, &small);
       },
       [](const std::filesystem::path&) { setrlimit(RLIMIT_FSIZE, &saved); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(file);
    PrefsStore store(file);
    store.SetString("Data", "old");
    ASSERT_TRUE(store.Flush());
    const std::string before = Read(file);

    engine::LogCapture log;
    store.SetString("Data", "a much longer new value that does not fit");
    c.block(file);
    const bool first = store.Flush();
    const bool second = store.Flush();
    c.unblock(file);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(Read(file), before);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp") &&
                 !std::filesystem::is_directory(file.string() + ".tmp"))
        << "no half-written temp file is left";
    EXPECT_EQ(log.Count("Preferences not saved"), 1) << "a run of failures is logged once";
    EXPECT_TRUE(store.dirty());

    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(PrefsStore(file).GetString("Data"), "a much longer new value that does not fit");
  }
}

TEST_F(PrefsStoreTest, DamagedFileIsKeptAsideAndItsGoodValuesAreUsed) {
  struct Case {
    const char* text;
    bool keepsLevel;
  };
  const Case cases[] = {
      {R"({"level": 4, "Data": "{\"Game\":)", false},  // cut off mid-way
      {R"([1, 2, 3])", false},
      {R"({"level": 4, "odd": [1], "big": 99999999999})", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Write(file, c.text);
    engine::LogCapture log;
    PrefsStore store(file);
    EXPECT_TRUE(log.Contains("is damaged", engine::LogLevel::Error));
    EXPECT_EQ(Read(file.string() + ".corrupt"), c.text);
    EXPECT_EQ(store.GetInt("level", -1), c.keepsLevel ? 4 : -1);
    EXPECT_FALSE(store.HasKey("odd"));
    EXPECT_FALSE(store.HasKey("big"));
  }
}

}  // namespace
