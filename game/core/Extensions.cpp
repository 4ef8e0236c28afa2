/*
 * Holds the helpers too long for the header: a layer test, a random pick and a wait for several
 * routines.
 */
#include "game/core/Extensions.h"

#include <cstdint>

#include "engine/core/Random.h"
#include "engine/tasks/TaskScheduler.h"

namespace {

// Takes the handles by value so the suspended routine owns them. Waiting in turn lasts only as
// long as the slowest task, because all are already running.
engine::Routine AwaitEach(std::vector<engine::TaskHandle> tasks) {
  for (const engine::TaskHandle& task : tasks) co_await task;
}

}  // namespace

bool Extensions::Excludes(int layerMask, int layer) {
  // Unsigned, so the top layer's bit is not read as a sign.
  if (layer < 0 || layer > 31) return true;
  return (static_cast<std::uint32_t>(layerMask) & (std::uint32_t{1} << layer)) == 0;
}

float Extensions::GetRandom(glm::vec2 range) { return engine::Random::Range(range.x, range.y); }

engine::Routine Extensions::WaitAll(engine::Component& host, std::vector<engine::Routine> routines) {
  std::vector<engine::TaskHandle> tasks;
  tasks.reserve(routines.size());
  for (engine::Routine& routine : routines) tasks.push_back(engine::StartTask(host, std::move(routine)));
  return AwaitEach(std::move(tasks));
}
