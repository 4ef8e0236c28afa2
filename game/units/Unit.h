#pragma once
// Unit: the common base of the player's unit and the enemies. A unit carries a ring of ropes; the
// number of ropes it owns is its level. It keeps the level, derives the ring radius from it (also
// the height at which it rides above the track), takes rope gains and losses, dies when it runs
// out of ropes or falls off the track, and tells its movement and its rope simulation what
// happened. It does not move by itself.

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/ImprovedBehaviour.h"

namespace engine {
class ParticleSystem;
}
class IRopeSimulation;
class Movement;

class Unit : public ImprovedBehaviour {
 public:
  /// World height at or below which the unit dies.
  static constexpr float DieYLimit = -10.0f;

  /// Raised just before the unit's object is removed.
  engine::Event<> OnDie;
  /// Raised with the new level whenever the level actually changes.
  engine::Event<int> OnLevelChanged;
  /// Raised when a finish wall was hit.
  engine::Event<> OnFinishWallBreak;
  /// Raised when an enemy unit is overrun.
  engine::Event<> OnConsume;

  // Configuration.
  int startLevel = 1;
  /// Caps the ring geometry and the ropes shown, not the level itself.
  int maximumLevel = 25;
  /// Seconds of game time between dying and the removal of the unit.
  float dieDelay = 1.5f;
  /// Played where positional damage hits; may be empty.
  engine::Ref<engine::ParticleSystem> takeDamageFx;
  engine::Ref<Movement> movement;
  engine::Ref<IRopeSimulation> ropeSimulation;

  /// Ropes owned; 0 until the unit starts, never negative, not capped.
  int Level() const { return _level; }
  int MaximumLevel() const { return maximumLevel; }
  /// Radius of the rope ring for the current level.
  float Height() const { return height; }
  /// Set once by dying, never cleared.
  bool Dead() const { return dead; }
  /// The movement's state; false without a movement.
  bool CanMove() const;
  bool Grounded() const;
  float GroundedOffset() const;

  /// Makes the movement jump.
  void Jump();
  /// One level more and one rope of that material (-1: random); also on a dead unit.
  void AddRope(int materialId);
  /// Damage at a world point: plays takeDamageFx there, then the plain damage. Ignored when dead.
  void TakeDamage(int damage, const glm::vec3& position, bool ropeThrow);
  /// Removes up to damage levels and their ropes; dies at level 0 (even for 0 damage).
  void TakeDamage(int damage, bool ropeThrow);
  /// The unit stands still while a drill wall eats its ropes.
  void StartDrill();
  void StopDrill();
  virtual void FinishWallBreak();

  /// Sets the start level, then initialises the rope simulation and the movement.
  void Start() override;
  /// The fall check: dies at or below DieYLimit.
  void Update() override { CheckDeathY(); }
  void Fields(engine::FieldVisitor& f) override;

 protected:
  /// Raises OnLevelChanged(Level).
  virtual void InvokeLevelChanged();
  /// Marks the unit dead, stops it and removes it dieDelay seconds later. Once only.
  virtual void Die();
  /// Raises OnDie, then destroys the unit's object with everything under it.
  virtual void DieActions();

 private:
  void CheckDeathY();
  /// The only writer of the level and the ring radius.
  void SetLevel(int value);
  /// Radius of a ring whose neighbouring ropes sit 0.4 apart.
  float GetRadius(int level) const;
  /// The rope simulation, or null (logged once).
  IRopeSimulation* RopeSimulation();

  int _level = 0;
  float height = 0.0f;
  bool dead = false;
  bool ropeSimulationMissingLogged = false;
};
