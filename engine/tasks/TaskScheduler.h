#pragma once
// TaskScheduler: the world system that runs timed tasks (Routine.h) on host components.
//
// Tasks are resumed in the Tasks stage of the frame (after Update, before tweens), in the order
// they were started. A task ends when its routine returns, when it is stopped, when its host
// component is destroyed, or when the host's object leaves the active hierarchy (deactivated or
// destroyed). A disabled host component keeps its tasks. A routine waiting for another task
// resumes in the Tasks stage in which that task ends (or the first one after it was stopped).
//
// The free functions below use the host's world and add a scheduler to it on first use.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/tasks/TaskMemory.h"

namespace engine {

class TaskScheduler final : public WorldSystem {
 public:
  explicit TaskScheduler(World& world);
  ~TaskScheduler() override;
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  /// The world's scheduler; one is added when it has none.
  static TaskScheduler& Of(World& world);

  /// Runs routine on host at once up to its first wait. An inactive host or an empty or running
  /// routine is refused with an error and a null handle.
  TaskHandle Start(Component& host, Routine routine);
  /// Ends the task if it runs on host; anything else is ignored.
  void Stop(Component& host, const TaskHandle& task);
  /// Ends every task running on host.
  void StopAll(Component& host);
  /// Tasks that have not ended.
  std::size_t runningCount() const;

  void Tasks() override;

 private:
  struct Entry {
    std::shared_ptr<TaskState> state;
    Routine routine;
  };

  void Resume(Entry& entry);
  void End(Entry& entry);
  Entry* Find(const TaskState* state);
  bool IsDue(Entry& entry, long long frame, double scaledDelta, double realDelta);
  void OnObjectDeactivated(GameObject& object);
  static std::uint64_t Key(ObjectHandle object) { return std::uint64_t{object.generation} << 32 | object.index; }

  // Entries, their lists and the lists' nodes live in task memory: tasks start and end all the
  // time, and a warm game does so without the heap.
  using EntryList = std::vector<std::shared_ptr<Entry>, task_memory::Allocator<std::shared_ptr<Entry>>>;
  using HostBuckets =
      std::unordered_map<std::uint64_t, EntryList, std::hash<std::uint64_t>, std::equal_to<std::uint64_t>,
                         task_memory::Allocator<std::pair<const std::uint64_t, EntryList>>>;

  World& world_;
  EntryList entries_;
  EntryList pass_;  ///< the entries a pass of Tasks walks
  /// The entries of each host object, so that an object leaving the hierarchy costs what its own
  /// tasks cost, not what every task does.
  HostBuckets byHostObject_;
  Event<GameObject&>::Token deactivatedToken_;
};

/// Starts routine on host in the host's world.
TaskHandle StartTask(Component& host, Routine routine);
/// Stops task when it runs on host.
void StopTask(Component& host, const TaskHandle& task);
/// Stops every task of host.
void StopAllTasks(Component& host);

}  // namespace engine
