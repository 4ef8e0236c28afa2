#pragma once
// EnemyMovement: an enemy's run. It waits until the player comes within startMoveDistance behind
// it, then runs straight ahead at speed, weaving left and right around the line it started on.

#include "game/units/Movement.h"

class EnemyMovement final : public Movement {
 public:
  float startMoveDistance = 10.0f;
  float leftRightMovement = 1.0f;       ///< half-width of the weave; 0: straight
  float leftRightMovementSpeed = 1.0f;  ///< weave phase per second; 0: straight

  bool needMove() const { return needMove_; }

  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Move() override;

 private:
  /// The sideways offset from startX this frame: a triangle wave within ±leftRightMovement.
  float GetWeaveOffset();

  bool needMove_ = false;
  float currentXValue_ = 0.5f;
  float currentLeftRightModifier_ = 1.0f;
  float startX_ = 0.0f;
};
