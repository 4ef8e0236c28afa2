#include "game/core/TaskItem.h"

#include "engine/core/Log.h"
#include "engine/tasks/TaskScheduler.h"

TaskItem::TaskItem(engine::Component& host, engine::Routine routine, bool start)
    : host(&host), routine(std::move(routine)) {
  // Only this class's own Start: a chain item starts itself once it is fully made.
  if (start) TaskItem::Start();
}

TaskItem::TaskItem(const TaskItem& other) : host(other.host), routine(other.routine) {}

void TaskItem::Start() {
  engine::Component* runner = host.get();
  if (!runner) {
    engine::Log::Error("A task was started after its host had been destroyed");
    return;
  }
  handle = engine::StartTask(*runner, routine);
}

void TaskItem::Stop() {
  engine::Component* runner = host.get();
  if (handle && runner) engine::StopTask(*runner, handle);
}
