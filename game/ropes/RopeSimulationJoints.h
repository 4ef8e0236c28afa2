#pragma once
// RopeSimulationJoints: each trail point hangs on the one ahead of it by a physics joint, the
// first on the unit's body, and the physics drags the chain. The joints' mass scales fall from
// the unit toward the tail, so the points near the unit lead and the tail is towed.
//
// The points leave the unit's object for the scene root at Init: moving a parent would teleport
// the dynamic bodies under it and undo what the joints did. When the unit dies the chain lets go
// of it and stays behind.

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "game/ropes/RopeSimulationBase.h"

class RopeSimulationJoints : public RopeSimulationBase {
 public:
  engine::Ref<engine::Rigidbody> firstConnectedBody;  ///< what the first point hangs on
  glm::vec2 jointsMassMinMax{1.0f, 1.0f};             ///< smallest and largest mass scale

  /// Builds the trail, moves it out of the unit's object and joins every point to the one ahead.
  void Init(Unit& owner) override;

  void Fields(engine::FieldVisitor& f) override {
    RopeSimulationBase::Fields(f);
    f("firstConnectedBody", firstConnectedBody);
    f("jointsMassMinMax", jointsMassMinMax);
  }

 protected:
  bool AcceptsPointKind(const RopePoint& point) const override;

 private:
  /// The first point's joint lets go before the unit's body is removed.
  void LetGoOfUnit();
  /// firstConnectedBody, else the unit's own body (logged).
  engine::Rigidbody* FirstBody(Unit& owner);
};
