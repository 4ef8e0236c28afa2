/*
 * Runs coroutines as timed tasks, each tied to a host component and its game object. Start runs a
 * routine up to its first wait, and Tasks then resumes the due ones once a frame. Stops,
 * deactivation, exceptions and normal ends go through End, which marks the task and releases its
 * coroutine; the entry stays listed until the sweep at the close of Tasks. Entries stand in two
 * places, a list in start order and buckets by host object, which must hold the same tasks.
 */
#include "engine/tasks/TaskScheduler.h"

#include <iterator>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Frame times are floats summed in doubles; a wait of exactly n frames must not slip a frame.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

TaskScheduler::TaskScheduler(World& world)
    : world_(world),
      deactivatedToken_(world.onObjectDeactivated.Subscribe([this](GameObject& go) { OnObjectDeactivated(go); })) {}

TaskScheduler::~TaskScheduler() { world_.onObjectDeactivated.Unsubscribe(deactivatedToken_); }

TaskScheduler& TaskScheduler::Of(World& world) {
  if (auto* scheduler = world.GetSystem<TaskScheduler>()) return *scheduler;
  return world.AddSystem<TaskScheduler>(world);
}

TaskHandle TaskScheduler::Start(Component& host, Routine routine) {
  if (!routine) {
    Log::Error("A timed task was started without a routine", &host);
    return {};
  }
  if (!host.gameObject().activeInHierarchy()) {
    Log::Error("A timed task cannot start on an inactive object; activate it first", &host);
    return {};
  }
  Routine::promise_type& promise = routine.PromiseInternal();
  if (promise.executing) {
    Log::Error("A routine cannot be started from inside itself", &host);
    return {};
  }
  // The local routine still holds the coroutine, so ending its former task does not destroy it.
  if (Entry* previous = Find(promise.driver.lock().get())) End(*previous);

  auto entry = std::allocate_shared<Entry>(task_memory::Allocator<Entry>{});
  entry->state = std::allocate_shared<TaskState>(task_memory::Allocator<TaskState>{});
  entry->state->host = &host;
  entry->state->hostObject = host.gameObject().handle();
  entry->routine = std::move(routine);
  TaskHandle handle(entry->state);
  // A finished routine gives a handle that counts as started but not running, and gets no entry.
  if (entry->routine.done()) {
    entry->state->running = false;
    return handle;
  }
  promise.driver = entry->state;
  // Listed before the first run, so that a routine that deactivates its host or stops its tasks
  // right away is found.
  entries_.push_back(entry);
  byHostObject_[Key(entry->state->hostObject)].push_back(entry);
  Resume(*entry);
  return handle;
}

void TaskScheduler::Stop(Component& host, const TaskHandle& task) {
  const TaskState* state = task.StateInternal().get();
  if (!state || state->host.get() != &host) return;
  if (Entry* entry = Find(state)) End(*entry);
}

void TaskScheduler::StopAll(Component& host) {
  const auto bucket = byHostObject_.find(Key(host.gameObject().handle()));
  if (bucket == byHostObject_.end()) return;
  // Destroying a coroutine runs the destructors of its locals, which may start tasks and grow the
  // bucket, so a copy is walked.
  const EntryList snapshot = bucket->second;
  for (const auto& entry : snapshot) {
    if (entry->state->running && entry->state->host.get() == &host) End(*entry);
  }
}

std::size_t TaskScheduler::runningCount() const {
  std::size_t n = 0;
  for (const auto& entry : entries_) n += entry->state->running ? 1 : 0;
  return n;
}

void TaskScheduler::Tasks() {
  const Clock& clock = world_.clock();
  const long long frame = clock.frameCount;
  // Tasks started during this pass wait for the next frame: walk a snapshot (kept, so a steady
  // frame reuses its memory).
  EntryList& snapshot = pass_;
  snapshot = entries_;
  for (const auto& entry : snapshot) {
    if (IsDue(*entry, frame, clock.deltaTime, clock.unscaledDeltaTime)) Resume(*entry);
  }
  // A task that ended in this pass releases the tasks waiting for it, wherever they stand.
  for (bool resumed = true; resumed;) {
    // If A waits for B and B for C, listed in that order, C ending in the pass above lets B resume
    // and end in the first round here, and A resume in the second.
    resumed = false;
    snapshot = entries_;
    for (const auto& entry : snapshot) {
      // The running flag is tested first because End empties the routine, and PromiseInternal
      // needs one.
      if (!entry->state->running || entry->routine.PromiseInternal().executing) continue;
      const Routine::Wait& wait = entry->routine.PromiseInternal().wait;
      if (wait.kind == Routine::WaitKind::Task && !wait.task.running()) {
        Resume(*entry);
        resumed = true;
      }
    }
  }
  snapshot.clear();
  auto ended = [](const std::shared_ptr<Entry>& e) { return !e->state->running; };
  if (std::erase_if(entries_, ended) == 0) return;
  for (auto bucket = byHostObject_.begin(); bucket != byHostObject_.end();) {
    std::erase_if(bucket->second, ended);
    bucket = bucket->second.empty() ? byHostObject_.erase(bucket) : std::next(bucket);
  }
}

// Also advances the timer, so it must be called once per task and frame. A 0.5 s wait begun in
// frame 10 with steps of 0.25 s reaches 0.25 in frame 11 and is due in frame 12.
bool TaskScheduler::IsDue(Entry& entry, long long frame, double scaledDelta, double realDelta) {
  if (!entry.state->running) return false;
  if (!entry.state->host) {
    End(entry);
    return false;
  }
  Routine::Wait& wait = entry.routine.PromiseInternal().wait;
  if (wait.kind == Routine::WaitKind::Task) return !wait.task.running();
  if (wait.sinceFrame >= frame) return false;
  switch (wait.kind) {
    case Routine::WaitKind::NextFrame: return true;
    case Routine::WaitKind::ScaledSeconds: wait.elapsed += scaledDelta; break;
    case Routine::WaitKind::RealSeconds: wait.elapsed += realDelta; break;
    case Routine::WaitKind::Task: break;
  }
  // A wait of zero seconds or less is due in the first frame that counts.
  return wait.elapsed + kTimeTolerance >= wait.seconds;
}

void TaskScheduler::Resume(Entry& entry) {
  // The copy keeps the coroutine alive even if the routine stops itself or its host while it runs.
  Routine routine = entry.routine;
  Routine::promise_type& promise = routine.PromiseInternal();
  promise.executing = true;
  routine.ResumeInternal();
  promise.executing = false;
  if (promise.error) {
    std::string what = "unknown exception";
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    promise.error = nullptr;
    Log::Error("A timed task ended with an exception: " + what, entry.state->host.get());
    End(entry);
    return;
  }
  if (routine.done()) {
    End(entry);
    return;
  }
  // Set only now because suspending replaced the whole wait record, with sinceFrame at 0.
  promise.wait.sinceFrame = world_.clock().frameCount;
  // The task was stopped during the run: drop the routine that End left in place. The local copy
  // lets go of the coroutine on return.
  if (!entry.state->running) entry.routine = {};
}

void TaskScheduler::End(Entry& entry) {
  entry.state->running = false;
  if (!entry.routine) return;
  Routine::promise_type& promise = entry.routine.PromiseInternal();
  if (promise.driver.lock() == entry.state) promise.driver.reset();
  // A routine that is executing right now is released once it suspends (see Resume).
  if (!promise.executing) entry.routine = {};
}

// The pointer stays good while entries_ grows, since entries are held by shared_ptr; the sweep in
// Tasks removes ended ones.
TaskScheduler::Entry* TaskScheduler::Find(const TaskState* state) {
  if (!state) return nullptr;
  for (const auto& entry : entries_) {
    if (entry->state.get() == state) return entry.get();
  }
  return nullptr;
}

// Ends the tasks of all components on the object, unlike StopAll, which filters by host.
void TaskScheduler::OnObjectDeactivated(GameObject& object) {
  const auto bucket = byHostObject_.find(Key(object.handle()));
  if (bucket == byHostObject_.end()) return;
  // Ending a task can start or end others on this object: walk a copy.
  const EntryList snapshot = bucket->second;
  for (const auto& entry : snapshot) {
    if (entry->state->running) End(*entry);
  }
}

TaskHandle StartTask(Component& host, Routine routine) {
  return TaskScheduler::Of(host.gameObject().world()).Start(host, std::move(routine));
}

void StopTask(Component& host, const TaskHandle& task) {
  // Without a scheduler no task was started in this world, so none is created just to stop one.
  if (auto* scheduler = host.gameObject().world().GetSystem<TaskScheduler>()) scheduler->Stop(host, task);
}

void StopAllTasks(Component& host) {
  if (auto* scheduler = host.gameObject().world().GetSystem<TaskScheduler>()) scheduler->StopAll(host);
}

}  // namespace engine
