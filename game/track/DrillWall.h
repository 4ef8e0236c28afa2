#pragma once
// DrillWall: a wall across the track that holds ropesCount ropes. A unit that reaches it stops
// and pays ropes into it step by step, each step sooner than the last, until the wall is used up
// (the unit drives on) or the unit has nothing left. Its body gets shallower as it empties.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tasks/Routine.h"
#include "engine/ui/Text.h"
#include "game/track/Obstacle.h"

class DrillWall final : public Obstacle {
 public:
  engine::Ref<engine::ParticleSystem> drillFx;  ///< effect in the scene, runs while drilling
  engine::Ref<engine::Transform> visualObject;  ///< the body whose depth shows the ropes left
  /// Shows the ropes still to pay, may be empty.
  engine::Ref<engine::Text> ropesText;
  int ropesCount = 5;
  bool instantDestroy = false;
  float drillStepPercent = 0.2f;  ///< share of the starting count taken per step
  float drillStartTime = 1.0f;    ///< real seconds before the first step
  float drillUpSpeed = 0.8f;      ///< factor on the wait after every step

  void Awake() override;
  /// Lets every unit still held by a drill drive on: a drill ends with the wall that runs it.
  void OnDestroy() override;

  int drillStep() const { return drillStep_; }

  void Fields(engine::FieldVisitor& f) override {
    Obstacle::Fields(f);
    f("drillFx", drillFx);
    f("visualObject", visualObject);
    f("ropesText", ropesText);
    f("ropesCount", ropesCount);
    f("instantDestroy", instantDestroy);
    f("drillStepPercent", drillStepPercent);
    f("drillStartTime", drillStartTime);
    f("drillUpSpeed", drillUpSpeed);
  }

 protected:
  void Interact(Unit& unit, const glm::vec3& position) override;

 private:
  engine::Routine Drill(engine::Ref<Unit> unit);
  void Damage(Unit& unit, int damage);
  int GetDrillStep() const;
  void ShowRopesLeft();

  /// One entry per running drill, so a unit drilled twice is held until both drills end.
  std::vector<engine::Ref<Unit>> drilling_;
  int drillStep_ = 1;
  int startRopesCount_ = 0;
  float startDepth_ = 1.0f;
};
