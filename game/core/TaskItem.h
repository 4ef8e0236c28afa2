#pragma once
// TaskItem: a routine bound to the component it runs on, started now or later and stoppable.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/TaskHandle.h"

class TaskItem {
 public:
  /// Stores host and routine; starts at once when start is set.
  TaskItem(engine::Component& host, engine::Routine routine, bool start);
  /// Takes other's host and routine (the same routine, not a copy); not its handle; not started.
  TaskItem(const TaskItem& other);
  TaskItem& operator=(const TaskItem&) = delete;
  virtual ~TaskItem() = default;

  /// Starts the routine on the host as a timed task and keeps the new handle.
  virtual void Start();
  /// Stops the started task, if there is one; the handle keeps its value.
  void Stop();
  /// The task's handle; null until started.
  const engine::TaskHandle& Handle() const { return handle; }

 protected:
  engine::Ref<engine::Component> host;
  engine::TaskHandle handle;
  engine::Routine routine;
};
