/*
 * Moves a row of stage icons forward, one stage at a time.
 */
#include "game/ui/progress/StageProgress.h"

#include <string>

#include "engine/core/Log.h"

namespace Vellum::UI {

void StageProgress::ResetStages() {
  for (Stage& stage : stages) stage.Inactive();
  if (!stages.empty()) stages.front().InProgress();
}

void StageProgress::EndStage(int stage) {
  const int count = static_cast<int>(stages.size());
  // With 3 stages only 1 and 2 can end: EndStage(1) marks index 0 done and index 1 in progress. An
  // empty row rejects every number.
  if (stage < 1 || stage >= count) {
    engine::Log::Error("Stage " + std::to_string(stage) + " cannot end: stages are 1…" + std::to_string(count - 1) +
                           " (the last one has no next stage)",
                       this);
    return;
  }
  stages[static_cast<std::size_t>(stage - 1)].Done();
  stages[static_cast<std::size_t>(stage)].InProgress();
}

}  // namespace Vellum::UI
