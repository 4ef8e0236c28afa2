#pragma once
// RopeSimulationBase: everything rope-related of one unit: the trail of rope points behind it and
// its ropes. The unit initialises it once, then reports each rope gained or lost; enemies ask it
// for the colour of the newest rope when they hand ropes over. Abstract: a unit's template
// carries one of the concrete variants, which decide how the rope points move.
//
// The unit talks to it through IRopeSimulation, which is pure and defined here in full: the units
// module calls it without linking the ropes module (the ropes module links the units module to
// read the unit back).

#include "game/core/ImprovedBehaviour.h"

class Unit;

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

class RopeSimulationBase : public ImprovedBehaviour, public IRopeSimulation {};
