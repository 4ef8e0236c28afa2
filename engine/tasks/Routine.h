#pragma once
// Routine: a C++20 coroutine that runs as a timed task on a host component (TaskScheduler.h).
//
//   engine::Routine Blink(engine::GameObject* light) {
//     for (;;) {
//       light->SetActive(!light->activeSelf());
//       co_await engine::WaitForSeconds{0.5f};
//     }
//   }
//   engine::StartTask(*this, Blink(&lamp));
//
// A routine can wait for scaled seconds (WaitForSeconds, follows Time::timeScale), real seconds
// (WaitForSecondsRealtime), the next frame (NextFrame) or the end of another task (a TaskHandle).
// Every wait suspends until at least the Tasks stage of the next frame, except a wait for a task
// that has already ended, which goes straight on.
//
// Pitfalls:
// - A routine does nothing until it is started; starting runs it at once up to its first wait.
// - Parameters are copied into the coroutine, captures of a lambda are not: write routines as
//   functions (or member functions) that take what they need by value, not as capturing lambdas.
// - Copies of a Routine share one coroutine: a routine that has advanced goes on from where it
//   stopped when it is started again. One task drives a routine at a time; starting it again
//   ends the task that drove it before.

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "engine/tasks/TaskHandle.h"
#include "engine/tasks/TaskMemory.h"

namespace engine {

/// Wait this many seconds of scaled game time.
struct WaitForSeconds {
  float seconds = 0.0f;
};
/// Wait this many seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
  float seconds = 0.0f;
};
/// Wait for the Tasks stage of the next frame.
struct NextFrame {};

class Routine {
 public:
  enum class WaitKind { NextFrame, ScaledSeconds, RealSeconds, Task };

  /// What a suspended routine waits for, as the scheduler tracks it.
  struct Wait {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0.0;
    double elapsed = 0.0;
    long long sinceFrame = 0;  ///< frame in which the wait began: it never counts
    TaskHandle task;
  };

  struct promise_type {
    Wait wait;
    std::exception_ptr error;
    bool executing = false;
    std::weak_ptr<TaskState> driver;  ///< the task that runs this routine now

    static void* operator new(std::size_t size) { return task_memory::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { task_memory::Free(frame, size); }

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct Awaiter {
      promise_type* promise;
      Wait wait;
      bool ready;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(std::coroutine_handle<promise_type>) noexcept { promise->wait = std::move(wait); }
      void await_resume() const noexcept {}
    };

    Awaiter await_transform(WaitForSeconds w) {
      return {this, {WaitKind::ScaledSeconds, static_cast<double>(w.seconds), 0.0, 0, {}}, false};
    }
    Awaiter await_transform(WaitForSecondsRealtime w) {
      return {this, {WaitKind::RealSeconds, static_cast<double>(w.seconds), 0.0, 0, {}}, false};
    }
    Awaiter await_transform(NextFrame) { return {this, {}, false}; }
    Awaiter await_transform(TaskHandle task) {
      const bool ended = !task.running();
      return {this, {WaitKind::Task, 0.0, 0.0, 0, std::move(task)}, ended};
    }
  };

  /// No routine.
  Routine() = default;

  explicit operator bool() const { return frame_ != nullptr; }
  /// True once the routine has run to its end (or has no coroutine).
  bool done() const { return !frame_ || frame_->handle.done(); }

  // Scheduler-only access to the coroutine.
  promise_type& PromiseInternal() const { return frame_->handle.promise(); }
  void ResumeInternal() const { frame_->handle.resume(); }

 private:
  explicit Routine(std::coroutine_handle<promise_type> handle)
      : frame_(std::allocate_shared<Frame>(task_memory::Allocator<Frame>{}, handle)) {}

  struct Frame {
    explicit Frame(std::coroutine_handle<promise_type> h) : handle(h) {}
    ~Frame() { handle.destroy(); }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    std::coroutine_handle<promise_type> handle;
  };

  std::shared_ptr<Frame> frame_;
};

}  // namespace engine
