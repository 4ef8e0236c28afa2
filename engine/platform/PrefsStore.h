#pragma once
// PrefsStore: the key-value preferences of the run (integers, floats and strings by key), kept in
// memory and, when the store has a file, persisted as one JSON object of key → value.
//
// Persisting happens at the end of every frame in which something changed and on Save, on a
// background writer (the game never waits for storage), and on Flush, which waits; the owner
// flushes at exit. Every write is atomic and durable (AtomicFile.h). A failed write keeps the
// changes pending, leaves the old file in place and is retried at the next save.
// Floats that are not finite are refused: they would not read back.
// Reading a value under the wrong type gives the fallback, as a missing key does.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/World.h"
#include "engine/platform/BackgroundFileWriter.h"

namespace engine {

class PrefsStore final : public WorldSystem {
 public:
  /// A store in memory only: nothing is read or written.
  PrefsStore() = default;
  /// A store backed by file, read now. A missing file is an empty store; a file that cannot be
  /// read or parsed is copied to "<file>.corrupt" (logged) and whatever can be read of it is kept.
  explicit PrefsStore(std::filesystem::path file);

  /// The world's store; an in-memory one is added when it has none.
  static PrefsStore& Of(World& world);

  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  bool HasKey(std::string_view key) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  /// Writes pending changes now and waits for the background writer. True when nothing is
  /// pending afterwards (always for a store without a file).
  bool Flush();
  /// Flush for a stop that cannot wait long: a write that has not ended within the budget is
  /// abandoned (the file keeps the last state written in full), logged, and false is returned.
  bool FlushWithin(std::chrono::milliseconds budget);
  /// Hands pending changes to the background writer without waiting.
  void Save();
  /// Waits until what was handed to the background writer is written; hands over nothing new.
  void WaitForWrites();
  /// Changes not yet written (including a write still under way).
  bool dirty() const { return dirty_ || inFlight_ != 0; }
  /// Empty for a store in memory only.
  const std::filesystem::path& file() const { return file_; }
  /// The whole store as the JSON text that Flush writes.
  std::string ToJson() const;

  void EndOfFrame() override;

 private:
  using Value = std::variant<int, float, std::string>;
  void Set(std::string_view key, Value value);
  void Load();
  /// Takes note of how the write in flight went; with wait, waits for it.
  void Settle(bool wait);
  /// Settle, waiting until the deadline at most; false when the write is still under way then.
  bool SettleBy(std::chrono::steady_clock::time_point deadline);
  void Take(const BackgroundFileWriter::Outcome& outcome);

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
  bool lastWriteFailed_ = false;
  std::unique_ptr<BackgroundFileWriter> writer_;
  std::uint64_t inFlight_ = 0;  ///< ticket of the write under way; 0 when none
};

/// The current world's preferences (PrefsStore::Of), as the game reaches them.
class Prefs {
 public:
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0.0f);
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  static bool HasKey(std::string_view key);
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  /// Hands pending changes to storage in the background.
  static void Save();
};

}  // namespace engine
