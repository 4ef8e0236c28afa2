#include "game/core/TaskChainItem.h"

#include "engine/core/Log.h"
#include "engine/tasks/TaskScheduler.h"

std::shared_ptr<TaskChainItem> TaskChainItem::Create(engine::Component& host, engine::Routine routine, bool chainHead) {
  auto item = std::make_shared<TaskChainItem>(host, std::move(routine));
  if (chainHead) item->Start();
  return item;
}

void TaskChainItem::Start() {
  engine::Component* runner = host.get();
  if (!runner) {
    engine::Log::Error("A task chain was started after its host had been destroyed");
    return;
  }
  // Owned through a shared pointer when made by Create or Then; a lone item runs without a chain.
  std::shared_ptr<TaskChainItem> self = weak_from_this().lock();
  if (!self) {
    handle = engine::StartTask(*runner, routine);
    return;
  }
  handle = engine::StartTask(*runner, RunThenNext(std::move(self)));
}

engine::Routine TaskChainItem::RunThenNext(std::shared_ptr<TaskChainItem> item) {
  engine::Component* runner = item->host.get();
  if (!runner) co_return;
  co_await engine::StartTask(*runner, item->routine);
  // Read now, not at start: the head starts before the rest of its chain is attached.
  if (item->nextTask) item->nextTask->Start();
}

std::shared_ptr<TaskChainItem> TaskChainItem::Then(TaskItem& next) {
  next.Stop();
  auto item = std::make_shared<TaskChainItem>(next);
  nextTask = item;
  item->parentTask = weak_from_this();
  return item;
}
