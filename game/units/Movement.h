#pragma once
// Movement: the base of what moves a unit. It keeps the unit on the track with a downward ground
// ray, integrates a vertical speed for jumps and falls, holds the switch that lets the unit run,
// and each frame either pulls the unit toward a move target or runs the subclass's own forward
// movement. Off until the level starts; off again when the level ends or the unit dies.

#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "game/core/ImprovedBehaviour.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine
class Unit;

class Movement : public ImprovedBehaviour {
 public:
  // Configuration.
  /// Layers that count as ground.
  engine::LayerMask trackLayerMask;
  /// Forward speed, units per second.
  float speed = 5.0f;
  /// Share of the remaining distance to the move target covered each frame.
  float moveToTransformlerpValue = 0.4f;
  /// Moved by MoveToTarget; taken from the same object when left empty.
  engine::Ref<engine::Rigidbody> rigidbody;
  /// Clearance between the bottom of the rope ring and the ground.
  float groundedOffset = 0.0f;
  /// Downward acceleration while airborne, units per second squared.
  float gravity = 0.0f;
  float maxFallSpeed = 5.0f;
  /// Upward speed of a jump, also the cap on upward speed.
  float jumpSpeed = 5.0f;

  virtual float GroundedOffset() const { return groundedOffset; }
  /// Stores the unit and stops moving when it dies.
  virtual void Init(Unit& owner);
  void Jump() { upSpeed = jumpSpeed; }
  /// While set (and alive), the unit is pulled toward the target instead of running.
  void SetMoveTarget(engine::Transform* target);
  /// Lets the unit run; ignored once the unit is dead or the level has ended.
  virtual void EnableMove();
  virtual void DisableMove();

  bool CanMove() const { return canMove; }
  bool Grounded() const { return grounded; }
  float UpSpeed() const { return upSpeed; }

  void OnValidate() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void Fields(engine::FieldVisitor& f) override;

 protected:
  /// Stops the unit, won or lost; later level starts are ignored.
  virtual void OnLevelEnd(bool win);
  /// Advances the vertical speed and returns this frame's vertical displacement.
  virtual float Gravity();
  /// The subclass's own movement; nothing in the base.
  virtual void Move() {}
  virtual void MoveToTarget();

  float upSpeed = 0.0f;
  engine::Ref<Unit> unit;

 private:
  void OnLevelStarted() { EnableMove(); }
  void CheckGrounded();

  engine::Ref<engine::Transform> moveTarget;
  bool canMove = false;
  bool grounded = false;
  bool levelEnded = false;
};
