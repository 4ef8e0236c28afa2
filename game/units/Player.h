#pragma once
// Player: the unit the person playing controls. It registers itself with the game controller,
// drives the follow camera from its level, switches the camera to the finish view at the finish
// line, and ends the level when it dies: won if it had crossed the finish line, lost otherwise.

#include "game/units/Unit.h"

namespace engine {
class Transform;
}

class Player final : public Unit {
 public:
  /// Sideways distance of the knock-back from a bigger enemy.
  float pushDistance = 1.0f;

  /// True once the unit has crossed the finish line.
  bool Finished() const { return finished; }

  /// The unit's start, then registers with the game controller and takes the camera.
  void Start() override;
  /// The unit's fall check, then the developer keys (keypad plus: a rope more, minus: a rope less).
  void Update() override;
  void Fields(engine::FieldVisitor& f) override;

  /// A bigger enemy at target knocks the unit away from it and takes half its ropes.
  void EnemyDamage(engine::Transform& target);
  /// The finish line was crossed: the camera turns to the finish view.
  void Finish();

 protected:
  void InvokeLevelChanged() override;
  void DieActions() override;

 private:
  void SetCameraOffset();

  bool finished = false;
};
