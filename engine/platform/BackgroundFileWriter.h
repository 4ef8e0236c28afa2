#pragma once
// BackgroundFileWriter: writes one file's new contents on a thread of its own, so the game's
// thread never waits for storage (a synced write can take tens of milliseconds on a phone).
//
// Every write is atomic and durable (AtomicFile.h). Texts queued while a write runs replace each
// other: only the newest is written next, since it holds every change of the older ones.
// A write can be abandoned (a stop that cannot wait for a huge file): it stops within a piece of
// the text, and the file keeps its previous contents.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

class BackgroundFileWriter {
 public:
  explicit BackgroundFileWriter(std::filesystem::path file);
  /// Finishes the queued write, then stops the thread.
  ~BackgroundFileWriter();
  BackgroundFileWriter(const BackgroundFileWriter&) = delete;
  BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

  struct Outcome {
    bool ok = true;
    bool abandoned = false;  ///< not written because Abandon was called
    std::string error;       ///< why it failed
  };

  /// Queues the file's next contents; returns its ticket (counting from 1).
  std::uint64_t Submit(std::string contents);
  /// Waits until the text of ticket (or a newer one) is written, and tells how that went.
  Outcome Wait(std::uint64_t ticket);
  /// The outcome once the text of ticket (or a newer one) is written; nullopt while it is not.
  std::optional<Outcome> Poll(std::uint64_t ticket);
  /// Wait until the deadline at the latest; nullopt when the write has not ended by then.
  std::optional<Outcome> WaitUntil(std::uint64_t ticket, std::chrono::steady_clock::time_point deadline);
  /// Drops the queued text and stops the write under way; both end as abandoned, the file keeps
  /// what it held. The next Submit writes as usual.
  void Abandon();

  const std::filesystem::path& file() const { return file_; }

 private:
  void Run();

  const std::filesystem::path file_;
  std::mutex mutex_;
  std::condition_variable wake_;  ///< the thread: a text is queued, or stop
  std::condition_variable done_;  ///< waiters: a write finished
  std::optional<std::string> queued_;
  std::uint64_t queuedTicket_ = 0;
  std::uint64_t writtenTicket_ = 0;
  Outcome lastOutcome_;
  bool stop_ = false;
  std::atomic<bool> abandon_{false};
  std::thread thread_;
};

}  // namespace engine
