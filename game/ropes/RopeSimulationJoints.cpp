/*
 * Lets the base class build the trail, detaches it, then walks from the unit to the tail, giving
 * each point the body ahead of it and a mass scale. The unit's death event later switches off the
 * first joint alone, so the other points stay joined to one another.
 */
#include "game/ropes/RopeSimulationJoints.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ropes/DetachTrail.h"
#include "game/ropes/RopePointJoint.h"
#include "game/units/Unit.h"

bool RopeSimulationJoints::AcceptsPointKind(const RopePoint& point) const {
  return dynamic_cast<const RopePointJoint*>(&point) != nullptr;
}

void RopeSimulationJoints::Init(Unit& owner) {
  RopeSimulationBase::Init(owner);
  if (!initialised()) return;
  DetachTrail(*this);
  const float n = static_cast<float>(followPoints.size());
  const float min = jointsMassMinMax.x;
  const float max = jointsMassMinMax.y;
  engine::Rigidbody* ahead = FirstBody(owner);
  for (std::size_t i = 0; i < followPoints.size(); ++i) {
    auto* point = static_cast<RopePointJoint*>(followPoints[i].get());
    // A missing point leaves ahead unchanged, so the next point joins the last body before the
    // gap.
    if (!point) continue;
    // With min 1, max 5 and four points the scales are 5, 4, 3 and 2: the first point gets max
    // exactly, the tail stays one step above min.
    const float mass = min + (max - min) * (n - static_cast<float>(i)) / n;
    point->InitJoint(ahead, mass);
    ahead = point->Rigidbody();
  }
  owner.OnDie.Subscribe(this, &RopeSimulationJoints::LetGoOfUnit);
}

void RopeSimulationJoints::LetGoOfUnit() {
  auto* first = followPoints.empty() ? nullptr : static_cast<RopePointJoint*>(followPoints.front().get());
  if (first && first->joint) first->joint->SetEnabled(false);
}

engine::Rigidbody* RopeSimulationJoints::FirstBody(Unit& owner) {
  if (firstConnectedBody) return firstConnectedBody.get();
  engine::Rigidbody* own = owner.gameObject().GetComponent<engine::Rigidbody>();
  engine::Log::Warning("Rope simulation '" + gameObject().name() + "' has no firstConnectedBody; " +
                           (own ? "the trail hangs on the unit's own body" : "the trail hangs on a fixed point"),
                       this);
  return own;
}
