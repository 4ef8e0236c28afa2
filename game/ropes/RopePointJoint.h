#pragma once
// RopePointJoint: a trail point that hangs on the point ahead of it (or on the unit's body) by a
// physics joint, so the physics drags the trail along. The joint's limits, drives and motion
// locks come from the point template; the trail only says what to hang on and how heavy to be.

#include "engine/core/Ref.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/ropes/RopePoint.h"

class RopePointJoint : public RopePoint {
 public:
  engine::Ref<engine::ConfigurableJoint> joint;  ///< on the point's own object
  engine::Ref<engine::Rigidbody> rigidbody;      ///< on the point's own object

  engine::Rigidbody* Rigidbody() const { return rigidbody.get(); }

  /// Hangs the point on connectedBody where it is now: the connected anchor is the offset from
  /// that body to this point. `mass` is the joint's mass scale.
  void InitJoint(engine::Rigidbody* connectedBody, float mass);

  void OnValidate() override;
  void Fields(engine::FieldVisitor& f) override {
    RopePoint::Fields(f);
    f("joint", joint);
    f("rigidbody", rigidbody);
  }
};
