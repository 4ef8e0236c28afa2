#include "game/track/DrillWall.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/tasks/TaskScheduler.h"
#include "game/units/Unit.h"

void DrillWall::Awake() {
  drillStep_ = GetDrillStep();
  drilling_.reserve(4);  // the units that drill at once, taken as the level loads, not as they hit
  startRopesCount_ = ropesCount;
  if (visualObject) startDepth_ = visualObject->localScale().z;
  if (drillFx) drillFx->Stop(true);
  ShowRopesLeft();
}

void DrillWall::Interact(Unit& unit, const glm::vec3& /*position*/) {
  if (instantDestroy) {
    Damage(unit, ropesCount);
  } else {
    engine::StartTask(*this, Drill(engine::Ref<Unit>(&unit)));
  }
}

void DrillWall::OnDestroy() {
  for (auto& unit : drilling_) {
    if (unit && !unit->Dead()) unit->StopDrill();
  }
  drilling_.clear();
}

engine::Routine DrillWall::Drill(engine::Ref<Unit> unit) {
  unit->StartDrill();
  drilling_.push_back(unit);
  if (drillFx) drillFx->Play(true);
  float stepTime = drillStartTime;
  while (ropesCount != 0 && !unit->Dead()) {
    co_await engine::WaitForSecondsRealtime{stepTime};
    // The unit may have been removed (fallen off, or its level ended) while we waited.
    if (!unit) break;
    // Another drill of the same wall may have emptied it meanwhile; it has already broken apart.
    if (ropesCount == 0) break;
    stepTime *= drillUpSpeed;
    Damage(*unit, std::min({drillStep_, ropesCount, unit->Level()}));
  }
  if (auto held = std::find(drilling_.begin(), drilling_.end(), unit); held != drilling_.end()) drilling_.erase(held);
  // A unit that died here stays put until it is removed; only a survivor drives on.
  if (unit && !unit->Dead()) unit->StopDrill();
  if (drillFx) drillFx->Stop(true);
}

void DrillWall::Damage(Unit& unit, int damageAmount) {
  ropesCount -= damageAmount;
  unit.TakeDamage(damageAmount, true);
  ShowRopesLeft();
  if (ropesCount == 0) {
    Despawn();
    return;
  }
  if (visualObject && startRopesCount_ > 0) {
    glm::vec3 scale = visualObject->localScale();
    scale.z = startDepth_ * static_cast<float>(ropesCount) / static_cast<float>(startRopesCount_);
    visualObject->SetLocalScale(scale);
  }
}

int DrillWall::GetDrillStep() const {
  return static_cast<int>(std::ceil(drillStepPercent * static_cast<float>(ropesCount)));
}

void DrillWall::ShowRopesLeft() {
  if (ropesText) ropesText->SetText(std::to_string(ropesCount));
}
