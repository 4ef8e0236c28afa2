#pragma once
// RopePoint: one point of a unit's rope trail. It carries a ring: `rotationPoint`, a child that
// turns about the running direction, holds one slot per rope, evenly spaced on a circle of the
// unit's ring radius; bone `Index` of every rope follows its slot here. The first points of a
// trail also own a trigger sphere under the unit that follows them and names the unit.
//
// Ring rebuilds reuse their slot objects: slots no longer needed leave the list, are switched
// off (their AttachObject disabled) and kept for the next rebuild, so a trail that keeps
// changing its rope count stops allocating.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/ImprovedBehaviour.h"
#include "game/ropes/AttachObject.h"
#include "game/ropes/RopePointCollider.h"

class RopeScript;
class Unit;

class RopePoint : public ImprovedBehaviour {
 public:
  engine::Ref<AttachObject> attachObjectTemplate;
  engine::Ref<RopePointCollider> ropePointColliderTemplate;
  engine::Ref<engine::Transform> rotationPoint;  ///< turns; the slots live under it

  engine::Ref<RopePointCollider> collider;               ///< set by Init, or none
  std::vector<engine::Ref<AttachObject>> AttachObjects;  ///< the current slots, in rope order
  int Index = 0;                                         ///< place in the trail, 0 next to the unit

  /// Remembers the unit, sets the ring angle and, with a collider, puts one under the unit's
  /// object on the unit's layer.
  void Init(Unit& followUnit, float rotation, bool withCollider);
  /// Ring angle about its axis; clears any other turn of the ring.
  void SetRotation(float angle);
  /// Turns the ring further about its axis, keeping its other angles.
  void AddRotation(float angle);
  /// One slot per rope at 360 / n degree steps, at the unit's ring radius; binds bone Index of
  /// rope k to slot k. The collider takes the ring radius (at least its minimum).
  virtual void SetRopesCount(const std::vector<engine::Ref<RopeScript>>& ropes);

  void Update() override { Step(); }
  void Fields(engine::FieldVisitor& f) override {
    f("attachObjectTemplate", attachObjectTemplate);
    f("ropePointColliderTemplate", ropePointColliderTemplate);
    f("rotationPoint", rotationPoint);
  }

 protected:
  /// Every frame: the collider follows the point.
  virtual void Step();
  AttachObject* TakeSlot();

  engine::Ref<Unit> unit;

 private:
  std::vector<engine::Ref<AttachObject>> spareSlots_;  ///< disabled, waiting for reuse
};
