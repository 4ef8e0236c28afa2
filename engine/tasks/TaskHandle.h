#pragma once
// TaskHandle: names one started timed task. It stays valid (non-null) after the task has ended,
// so "was it ever started" and "is it still running" are separate questions.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

/// Engine-only bookkeeping of one task.
struct TaskState {
  Ref<Component> host;
  ObjectHandle hostObject;  ///< the host's game object: its deactivation ends the task
  bool running = true;
};

class TaskHandle {
 public:
  /// A null handle: no task was started.
  TaskHandle() = default;
  explicit TaskHandle(std::shared_ptr<TaskState> state) : state_(std::move(state)) {}

  /// True when a task was started under this handle (even if it has ended since).
  explicit operator bool() const { return state_ != nullptr; }
  /// True while the task has neither finished nor been stopped.
  bool running() const { return state_ && state_->running; }
  /// The component the task runs on; null once destroyed or for a null handle.
  Component* host() const { return state_ ? state_->host.get() : nullptr; }

  const std::shared_ptr<TaskState>& StateInternal() const { return state_; }
  friend bool operator==(const TaskHandle& a, const TaskHandle& b) { return a.state_ == b.state_; }

 private:
  std::shared_ptr<TaskState> state_;
};

}  // namespace engine
