/*
 * Hands texts from callers to a writer thread through a single slot, numbering each submission
 * with a rising ticket. The thread takes the newest text, writes it without holding the mutex,
 * then publishes the outcome and wakes the waiters. Waiting and polling compare their ticket with
 * the highest one finished, so a newer result also answers for the older texts it replaced.
 */
#include "engine/platform/BackgroundFileWriter.h"

#include <algorithm>

#include "engine/platform/AtomicFile.h"

namespace engine {

// thread_ is the last member declared, so the mutex, conditions and flags exist before Run uses
// them.
BackgroundFileWriter::BackgroundFileWriter(std::filesystem::path file)
    : file_(std::move(file)), thread_([this] { Run(); }) {}

BackgroundFileWriter::~BackgroundFileWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

std::uint64_t BackgroundFileWriter::Submit(std::string contents) {
  std::uint64_t ticket;
  {
    std::lock_guard lock(mutex_);
    queued_ = std::move(contents);
    ticket = ++queuedTicket_;
    abandon_ = false;
  }
  wake_.notify_one();
  return ticket;
}

BackgroundFileWriter::Outcome BackgroundFileWriter::Wait(std::uint64_t ticket) {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return writtenTicket_ >= ticket; });
  return lastOutcome_;
}

std::optional<BackgroundFileWriter::Outcome> BackgroundFileWriter::WaitUntil(
    std::uint64_t ticket, std::chrono::steady_clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  if (!done_.wait_until(lock, deadline, [&] { return writtenTicket_ >= ticket; })) return std::nullopt;
  return lastOutcome_;
}

void BackgroundFileWriter::Abandon() {
  std::lock_guard lock(mutex_);
  abandon_ = true;
  if (!queued_) return;
  // Never started: it ends now; a write under way ends when it sees the flag.
  queued_.reset();
  // Ends the dropped ticket too, or its waiters would sleep on.
  writtenTicket_ = queuedTicket_;
  lastOutcome_ = {false, true, "abandoned before it started; " + file_.string() + " is left as it was"};
  done_.notify_all();
}

std::optional<BackgroundFileWriter::Outcome> BackgroundFileWriter::Poll(std::uint64_t ticket) {
  std::lock_guard lock(mutex_);
  if (writtenTicket_ < ticket) return std::nullopt;
  return lastOutcome_;
}

void BackgroundFileWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return queued_ || stop_; });
    // Stopping still writes what is queued: it is the newest state.
    if (!queued_) return;
    std::string contents = std::move(*queued_);
    queued_.reset();
    // Read under the same lock as the text, so the number belongs to the contents taken.
    const std::uint64_t ticket = queuedTicket_;
    // Unlocked during the slow write, so Submit and Abandon can get in.
    lock.unlock();
    Outcome outcome;
    outcome.ok = WriteFileAtomically(file_, contents, &outcome.error, &abandon_);
    outcome.abandoned = !outcome.ok && abandon_;
    lock.lock();
    // An abandon may have ended newer tickets already.
    if (ticket > writtenTicket_ || outcome.abandoned) {
      // If ticket 3 was being written when an abandon ended queued ticket 4, max keeps 4 and the
      // count never goes back.
      writtenTicket_ = std::max(writtenTicket_, ticket);
      lastOutcome_ = std::move(outcome);
    }
    done_.notify_all();
  }
}

}  // namespace engine
