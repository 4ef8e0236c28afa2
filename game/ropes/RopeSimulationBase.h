#pragma once
// RopeSimulationBase: everything rope-related of one unit: the trail of rope points behind it and
// its ropes. The unit initialises it once, then reports each rope gained or lost; enemies ask it
// for the colour of the newest rope when they hand ropes over. Abstract: a unit's template
// carries one of the concrete variants, which decide how the rope points move.
//
// The unit talks to it through IRopeSimulation, which is pure and defined here in full: the units
// module calls it without linking the ropes module (the ropes module links the units module to
// read the unit back).
//
// It keeps one rope per level up to the unit's maximum, rebuilds every ring whenever that number
// changes, turns the rings while the unit can move, ripples a bounce across the ropes when one is
// gained and throws a physics copy of each lost rope.
//
// What comes and goes is kept for reuse, so a unit that keeps losing and gaining ropes makes
// nothing new once it has its fill: a lost rope is put away (inactive, under the simulation)
// for the next one gained, and a thrown copy comes back (inactive, where it landed) after its
// flight for the next throw. Idle copies go with the simulation; copies in the air when it goes
// are destroyed after their flight, as unpooled ones are.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/ImprovedBehaviour.h"

class Unit;
class RopePoint;
class RopeScript;
class VisualsRope;

/// The operations a unit and the enemies call on a rope simulation.
class IRopeSimulation {
 public:
  virtual ~IRopeSimulation() = default;

  /// Once, when the unit starts, after it has set its start level: builds the trail and shows
  /// min(Level, MaximumLevel) ropes at once.
  virtual void Init(Unit& unit) = 0;
  /// After the unit's level went up by one: adds a rope of that material (-1: random) unless
  /// MaximumLevel ropes are held, and plays the bounce.
  virtual void AddRope(int materialId, bool instant) = 0;
  /// After the unit's level went down by count: removes ropes until no more than Level remain;
  /// with ropeThrow each removed rope also flies off as a thrown copy.
  virtual void RemoveRopes(int count, bool ropeThrow) = 0;
  /// Material id of the newest rope held, or -1 when none is held.
  virtual int GetLastRopeMaterial() const = 0;
};

class RopeSimulationBase : public ImprovedBehaviour, public IRopeSimulation {
 public:
  engine::Ref<engine::Transform> holeFiller;  ///< closes the ring's inner opening at the tail
  engine::Ref<RopeScript> ropeTemplate;       ///< its bone count is the number of rope points
  engine::Ref<VisualsRope> visualsRopeTemplate;
  engine::Ref<engine::Transform> pointsParent;
  engine::Ref<RopePoint> ropePointTemplate;
  float pointsOffset = 0.5f;          ///< world units between neighbouring points
  float pointsRotationOffset = 0.0f;  ///< degrees from one point's ring to the next: the twist
  float pointsRotationSpeed = 0.0f;   ///< degrees per second while the unit moves
  int pointsWithColliderCount = 15;
  float ropesScaleDelay = 0.4f;  ///< extra bounce delay of every second rope, from 10 ropes on

  std::vector<engine::Ref<RopePoint>> followPoints;  ///< index 0 next to the unit
  std::vector<engine::Ref<RopeScript>> ropes;        ///< in the order they were added

  void Init(Unit& owner) override;
  void AddRope(int materialId, bool instant) override;
  void RemoveRopes(int count, bool ropeThrow) override;
  int GetLastRopeMaterial() const override;

  void Update() override { Step(); }
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& f) override;

 protected:
  /// Every frame: the rings turn.
  virtual void Step() { RotatePoints(); }
  /// Only called on an empty rope list: that many ropes (capped) of random colour, at full size.
  virtual void SetRopesAmount(int amount);
  virtual void AddOneRope(int materialId, bool instant);
  /// Every ring rebuilt for the current ropes; the hole filler sized to the ring's inside.
  virtual void SetRopes();
  virtual void RopesScaleUp(bool instant);
  virtual void RotatePoints();
  /// Whether a variant can move points of this kind.
  virtual bool AcceptsPointKind(const RopePoint&) const { return true; }
  /// Whether Init has built the trail (it stops on broken configuration).
  bool initialised() const { return unit.get() != nullptr; }

  engine::Ref<Unit> unit;

 private:
  void ThrowCopy(RopeScript& rope);
  /// A copy back from its flight, placed and switched on; none when all are in the air.
  VisualsRope* TakeIdleCopy(const glm::vec3& position, const glm::quat& rotation);
  bool thrownTemplateMissingLogged_ = false;
  std::vector<engine::Ref<RopeScript>> spareRopes_;     ///< put away, for the next rope gained
  std::vector<engine::Ref<VisualsRope>> thrownCopies_;  ///< every copy made; the inactive ones are idle
};
