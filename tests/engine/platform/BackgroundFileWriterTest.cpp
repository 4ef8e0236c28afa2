// Abandoning a write: a stop that cannot wait for a huge file leaves the previous file whole,
// never a part of the new one, and the writer goes on writing afterwards.

#include <atomic>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/BackgroundFileWriter.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

std::string Read(const std::filesystem::path& path) { return engine::ReadWholeFile(path).value_or("<missing>"); }

class BackgroundFileWriterTest : public testing::Test {
 protected:
  BackgroundFileWriterTest() { EXPECT_TRUE(engine::WriteFileAtomically(file, "old")); }
  bool LeftATempFile() const { return std::filesystem::exists(folder.path() / "save.json.tmp"); }

  platform_tests::TempFolder folder;
  std::filesystem::path file = folder.path() / "save.json";
  const std::string huge = std::string(48u << 20, 'x');  // dozens of pieces
};

TEST_F(BackgroundFileWriterTest, AnAbandonedAtomicWriteLeavesTheOldFileAndNoTempFile) {
  const std::atomic<bool> abandon{true};
  std::string error;
  EXPECT_FALSE(engine::WriteFileAtomically(file, huge, &error, &abandon));
  EXPECT_NE(error.find("abandoned"), std::string::npos) << error;
  EXPECT_EQ(Read(file), "old");
  EXPECT_FALSE(LeftATempFile());
  const std::atomic<bool> goOn{false};
  EXPECT_TRUE(engine::WriteFileAtomically(file, "new", &error, &goOn));
  EXPECT_EQ(Read(file), "new");
}

TEST_F(BackgroundFileWriterTest, AbandoningAHugeWriteEndsItAndTheFileIsOldOrWholeNeverPart) {
  engine::BackgroundFileWriter writer(file);
  int abandoned = 0;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const std::uint64_t ticket = writer.Submit(huge);
    writer.Abandon();
    const engine::BackgroundFileWriter::Outcome outcome = writer.Wait(ticket);
    if (outcome.abandoned) {
      ++abandoned;
      EXPECT_FALSE(outcome.ok);
      EXPECT_EQ(Read(file), "old");
    } else {
      // The write had ended before the abandon reached it: then it is whole.
      EXPECT_TRUE(outcome.ok) << outcome.error;
      EXPECT_EQ(Read(file).size(), huge.size());
      ASSERT_TRUE(engine::WriteFileAtomically(file, "old"));
    }
    EXPECT_FALSE(LeftATempFile());
  }
  EXPECT_GT(abandoned, 0) << "a 48 MB write always outlasted the call right after it";

  // Abandoning does not stick: the next text is written as usual.
  const std::uint64_t next = writer.Submit("newest");
  EXPECT_TRUE(writer.Wait(next).ok);
  EXPECT_EQ(Read(file), "newest");
}

TEST_F(BackgroundFileWriterTest, WaitingUntilADeadlineGivesUpWithoutStoppingTheWrite) {
  engine::BackgroundFileWriter writer(file);
  const std::uint64_t ticket = writer.Submit(huge);
  EXPECT_FALSE(writer.WaitUntil(ticket, std::chrono::steady_clock::now()).has_value());
  const auto outcome = writer.WaitUntil(ticket, std::chrono::steady_clock::now() + std::chrono::minutes(1));
  ASSERT_TRUE(outcome.has_value());
  EXPECT_TRUE(outcome->ok) << outcome->error;
  EXPECT_EQ(Read(file).size(), huge.size());
}

}  // namespace
