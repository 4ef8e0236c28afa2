/*
 * Runs a preferences store on a file in a temporary folder and checks the outcome through a second
 * store or the file's raw text. Setters change the values in memory and mark the store dirty;
 * Flush writes and reports success, while Save and the end of a world step leave the write to the
 * background, so WaitForWrites has to come before the file is read. The later tests make writes
 * fail, damage the file, or give a write no time, and expect the last whole file to survive.
 */
#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>
#include <limits>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PrefsStore.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::PrefsStore;

// A missing file reads as a text that no test writes, so a comparison fails with a clear message.
std::string Read(const std::filesystem::path& path) { return engine::ReadWholeFile(path).value_or("<missing>"); }

// The unnamed stream closes at the end of the statement, so the text is in the file before a store
// opens it.
void Write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

class PrefsStoreTest : public testing_support::WorldFixture {
 protected:
  platform_tests::TempFolder folder;
  // Initialised from the folder, which must therefore stay declared above it.
  std::filesystem::path file = folder.path() / "prefs.json";
};

TEST_F(PrefsStoreTest, ValuesSurviveARestartWithTheirTypes) {
  {
    PrefsStore store(file);
    store.SetInt("level", 7);
    store.SetFloat("volume", 0.25f);
    store.SetString("name", "Ann \"the\" ünicode");
    store.SetInt("gone", 1);
    // Set and deleted before the flush: the key must not turn up in the file.
    store.DeleteKey("gone");
    ASSERT_TRUE(store.Flush());
  }
  PrefsStore store(file);
  EXPECT_EQ(store.GetInt("level"), 7);
  // 0.25 is exact in binary, so plain equality holds after the trip through text.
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
  // As a system of the world the store is run by Step, and the static Prefs calls reach it.
  auto& store = world.AddSystem<PrefsStore>(file);
  Step();
  EXPECT_FALSE(std::filesystem::exists(file)) << "nothing changed, nothing written";
  engine::Prefs::SetInt("AH_GA_Level", 2);
  EXPECT_FALSE(std::filesystem::exists(file)) << "written at the end of the frame, not at once";
  Step();
  store.WaitForWrites();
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
  // Static, because lambdas that become plain function pointers cannot capture a local.
  static rlimit saved;
  const Case cases[] = {
      {"temp file cannot be created",
       [](const std::filesystem::path& f) { std::filesystem::create_directory(f.string() + ".tmp"); },
       [](const std::filesystem::path& f) { std::filesystem::remove(f.string() + ".tmp"); }},
      {"storage full in the middle of the write",
       [](const std::filesystem::path&) {
         // Writing past the size limit raises this signal, which ends the process by default.
         // Ignored, it lets the write fail with an error instead.
         std::signal(SIGXFSZ, SIG_IGN);
         getrlimit(RLIMIT_FSIZE, &saved);
         rlimit small = saved;
         // Eight bytes hold no more than {"Data": so the write breaks off inside the text. The
         // soft limit alone is lowered, which is why it can be raised again afterwards.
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
    // The limit holds for the whole process, so it is lifted before the checks print or open
    // anything.
    c.unblock(file);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(Read(file), before);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp") &&
                 !std::filesystem::is_directory(file.string() + ".tmp"))
        << "no half-written temp file is left";
    EXPECT_EQ(log.Count("Preferences not saved"), 1) << "a run of failures is logged once";
    EXPECT_TRUE(store.dirty());

    // No setter ran since the failures: the store itself must have kept the value pending.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(PrefsStore(file).GetString("Data"), "a much longer new value that does not fit");
  }
}

TEST_F(PrefsStoreTest, DamagedFileIsKeptAsideAndItsGoodValuesAreUsed) {
  struct Case {
    const char* text;
    bool keepsLevel;
  };
  // Text that is not one whole object yields nothing. In a readable object the entries that fit no
  // type are dropped one by one and the level stays: 99999999999, for example, is above
  // 2147483647, the largest 32-bit int.
  const Case cases[] = {
      {R"({"level": 4, "Data": "{\"Game\":)", false},  // cut off mid-way
      {R"([1, 2, 3])", false},
      {R"({"level": 4, "odd": [1], "big": 99999999999})", true},
      {R"({"level": 4, "far": 1e39})", true},  // beyond a float: it would come back as inf, then null
      {R"({"level": 4, "far": -1e39})", true},
      {R"(nope)", false},
      {R"(nope again)", false},
  };
  const int copies = static_cast<int>(std::size(cases));
  // With more damaged starts than copy names, the last name is sure to be used again.
  ASSERT_GT(copies, engine::kDamagedCopies);
  for (int n = 1; n <= copies; ++n) {
    const Case& c = cases[n - 1];
    SCOPED_TRACE(c.text);
    Write(file, c.text);
    {
      engine::LogCapture log;
      PrefsStore store(file);
      EXPECT_TRUE(log.Contains("is damaged", engine::LogLevel::Error));
      // Earlier damaged starts keep their copies; once all are taken the last one is replaced.
      EXPECT_EQ(Read(engine::DamagedCopyName(file.string(), std::min(n, engine::kDamagedCopies))), c.text);
      EXPECT_EQ(store.GetInt("level", -1), c.keepsLevel ? 4 : -1);
      EXPECT_FALSE(store.HasKey("odd") || store.HasKey("big") || store.HasKey("far"));
      store.SetInt("written", n);
      ASSERT_TRUE(store.Flush());
    }
    engine::LogCapture next;
    PrefsStore again(file);
    EXPECT_FALSE(next.Contains("is damaged")) << "what was written reads back";
  }
  // Looked at after all rounds, to show that later damage did not replace the first copy.
  EXPECT_EQ(Read(engine::DamagedCopyName(file.string(), 1)), cases[0].text);
}

TEST_F(PrefsStoreTest, ValuesThatWouldNotReadBackAreRefused) {
  PrefsStore store(file);
  store.SetFloat("volume", 0.5f);
  engine::LogCapture log;
  // JSON has no way to write infinity or NaN, so each is refused with a log line and the earlier
  // 0.5 stays.
  for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()}) {
    store.SetFloat("volume", bad);
  }
  EXPECT_EQ(log.Count("cannot hold"), 3);
  EXPECT_EQ(store.GetFloat("volume"), 0.5f);
}

TEST_F(PrefsStoreTest, BackgroundSavesKeepTheNewestStateAndFinishBeforeTheStoreGoes) {
  {
    PrefsStore store(file);
    // The saves are asked for faster than they need to finish; what counts is that the last state,
    // 50, ends up in the file.
    for (int i = 1; i <= 50; ++i) {
      store.SetInt("coins", i);
      store.Save();
    }
    store.WaitForWrites();
    EXPECT_EQ(PrefsStore(file).GetInt("coins"), 50);
    EXPECT_FALSE(store.dirty());
    store.SetInt("coins", 51);
    // Nothing waits here: the store is destroyed at the end of the scope, and that must finish the
    // write.
    store.Save();
  }
  EXPECT_EQ(PrefsStore(file).GetInt("coins"), 51) << "a queued write is finished, not dropped";
}

}  // namespace

namespace {

TEST_F(PrefsStoreTest, AStopThatCannotWaitAbandonsAHugeSaveAndKeepsTheLastWholeFile) {
  PrefsStore store(file);
  store.SetInt("coins", 7);
  ASSERT_TRUE(store.Flush());
  // So many keys make a text that cannot be written within the zero milliseconds given below.
  for (int i = 0; i < 100'000; ++i) store.SetInt("key" + std::to_string(i), i);

  engine::LogCapture log;
  EXPECT_FALSE(store.FlushWithin(std::chrono::milliseconds(0)));
  EXPECT_TRUE(log.Contains("abandoned to stop in time", engine::LogLevel::Error)) << log.Text();
  EXPECT_TRUE(store.dirty()) << "what was not written is still pending";
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "prefs.json.tmp"));
  {
    PrefsStore reread(file);
    EXPECT_EQ(reread.GetInt("coins"), 7);
    EXPECT_FALSE(reread.HasKey("key0"));
  }

  // With time enough the same store saves everything.
  EXPECT_TRUE(store.FlushWithin(std::chrono::minutes(1)));
  // The last key set stands for the whole text having arrived.
  EXPECT_EQ(PrefsStore(file).GetInt("key99999"), 99999);
}

}  // namespace
