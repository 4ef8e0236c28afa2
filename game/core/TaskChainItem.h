#pragma once
// TaskChainItem: a TaskItem that starts the next item of its chain when its routine has ended:
//   TaskTemplate::LerpTask(host, true, ...)->Then(*b)->Then(*c);
// Stopping an item stops the chain after it; its own routine runs on to its end.
// Chain items live in shared pointers (Create, Then), so a running chain keeps itself alive.

#include <memory>

#include "game/core/TaskItem.h"

class TaskChainItem : public TaskItem, public std::enable_shared_from_this<TaskChainItem> {
 public:
  /// A new item; the head of a chain (chainHead) starts at once.
  static std::shared_ptr<TaskChainItem> Create(engine::Component& host, engine::Routine routine, bool chainHead);
  /// Takes other's host and routine; not started.
  explicit TaskChainItem(const TaskItem& other) : TaskItem(other) {}
  TaskChainItem(engine::Component& host, engine::Routine routine) : TaskItem(host, std::move(routine), false) {}

  /// Runs the routine as its own task, then starts the next item.
  void Start() override;
  /// Stops next, then makes it this item's follow-up (sharing its routine) and returns it.
  std::shared_ptr<TaskChainItem> Then(TaskItem& next);
  /// The item after which this one runs; null at the head.
  std::shared_ptr<TaskChainItem> ParentTask() const { return parentTask.lock(); }

 private:
  static engine::Routine RunThenNext(std::shared_ptr<TaskChainItem> item);

  std::shared_ptr<TaskChainItem> nextTask;
  std::weak_ptr<TaskChainItem> parentTask;
};
