#pragma once
// Roller: an obstacle that waits until the player comes near, then rolls down the track toward
// it, spinning, until it is removed.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/track/Obstacle.h"

class Roller final : public Obstacle {
 public:
  engine::Ref<engine::Transform> rotatingTransform;
  float moveSpeed = 0.0f;          ///< units per second
  float rotationTime = 0.0f;       ///< seconds per turn of the visual
  float startMoveDistance = 7.0f;  ///< starts when the player is less than this far behind, along z

  void Update() override;

  bool needMove() const { return needMove_; }

  void Fields(engine::FieldVisitor& f) override {
    Obstacle::Fields(f);
    f("rotatingTransform", rotatingTransform);
    f("moveSpeed", moveSpeed);
    f("rotationTime", rotationTime);
    f("startMoveDistance", startMoveDistance);
  }

 private:
  void CheckNeedMove();
  void StartMove();
  void Move();

  bool needMove_ = false;
};
