#pragma once
// RopeSimulation: the trail follows the unit's path. The unit's positions are recorded as it
// runs, and every frame the rope points are laid along that path at fixed arc-length spacing
// from its newest end; what the last point no longer needs is dropped, so the path stays about
// as long as the trail.

#include <vector>

#include <glm/vec3.hpp>

#include "game/ropes/RopeSimulationBase.h"
#include "game/ropes/SnakePoint.h"

class RopeSimulation : public RopeSimulationBase {
 public:
  float minZStep = 0.05f;          ///< forward distance from the oldest kept position before recording
  float minSegmentLength = 0.02f;  ///< a shorter step moves the newest position instead of adding one
  std::vector<SnakePoint> path;    ///< oldest first

  /// Builds the trail, then hands its points to the scene root and records them, tail first.
  void Init(Unit& owner) override;

  void Fields(engine::FieldVisitor& f) override {
    RopeSimulationBase::Fields(f);
    f("minZStep", minZStep);
    f("minSegmentLength", minSegmentLength);
  }

 protected:
  void Step() override;
  /// Plain rope points only: the other kinds move themselves.
  bool AcceptsPointKind(const RopePoint& point) const override;

 private:
  void AddPathPoint(const glm::vec3& position);
  void UpdatePath();
  void MoveFollowPoints();
};
