/*
 * Each frame casts a ray down for the ground before it moves anything, so the pull or run that
 * follows works from a settled height and a fresh grounded flag. A move target takes precedence
 * over running. The run switch is flipped by the level events, the unit's death and outside
 * callers, and once the level has ended it cannot be turned on again.
 */
#include "game/units/Movement.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameC.h"
#include "game/units/Unit.h"

namespace {
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
}

void Movement::Init(Unit& owner) {
  unit = &owner;
  owner.OnDie.Subscribe(this, &Movement::DisableMove);
}

void Movement::SetMoveTarget(engine::Transform* target) { moveTarget = target; }

void Movement::EnableMove() {
  // A dead unit or a finished level stays still, whatever asks it to run (a drill's end, a touch).
  if (levelEnded || (unit && unit->Dead())) return;
  canMove = true;
}

void Movement::DisableMove() { canMove = false; }

void Movement::OnValidate() {
  if (!rigidbody) rigidbody = GetComponent<engine::Rigidbody>();
}

void Movement::Start() {
  if (GameC* game = GameC::Instance()) {
    game->OnLevelStarted.Subscribe(this, &Movement::OnLevelStarted);
    game->OnLevelEnd.Subscribe(this, &Movement::OnLevelEnd);
  }
}

void Movement::OnDestroy() {
  if (GameC* game = GameC::Instance()) {
    game->OnLevelStarted.Unsubscribe(this, &Movement::OnLevelStarted);
    game->OnLevelEnd.Unsubscribe(this, &Movement::OnLevelEnd);
  }
}

void Movement::Update() {
  CheckGrounded();
  if (moveTarget) {
    MoveToTarget();
  } else if (canMove) {
    Move();
  }
}

void Movement::Fields(engine::FieldVisitor& f) {
  f("trackLayerMask", trackLayerMask);
  f("speed", speed);
  f("moveToTransformlerpValue", moveToTransformlerpValue);
  f("rigidbody", rigidbody);
  f("groundedOffset", groundedOffset);
  f("gravity", gravity);
  f("maxFallSpeed", maxFallSpeed);
  f("jumpSpeed", jumpSpeed);
}

void Movement::OnLevelEnd(bool /*win*/) {
  levelEnded = true;
  DisableMove();
}

float Movement::Gravity() {
  // A jump sets upSpeed while grounded may still be true, so the speed test lets it lift off
  // instead of being zeroed.
  if (grounded && upSpeed <= 0.0f) {
    upSpeed = 0.0f;
    return 0.0f;
  }
  const float dt = engine::Time::deltaTime();
  // The new speed gives the displacement: from 5 with gravity 10 and a frame of 0.1 s, speed
  // becomes 4 and the unit rises 0.4. The clamp needs -maxFallSpeed <= jumpSpeed.
  upSpeed = std::clamp(upSpeed - gravity * dt, -maxFallSpeed, jumpSpeed);
  return upSpeed * dt;
}

void Movement::MoveToTarget() {
  const float t = std::clamp(moveToTransformlerpValue, 0.0f, 1.0f);
  const glm::vec3 position = transform().position();
  // With t = 0.4 a gap of 10 shrinks to 6, then 3.6.
  const glm::vec3 next = position + (moveTarget->position() - position) * t;
  if (rigidbody) {
    rigidbody->MovePosition(next);
  } else {
    transform().SetPosition(next);
  }
}

void Movement::CheckGrounded() {
  // While rising the ray is skipped; its snap to the ground would cancel the jump on its first
  // frame.
  if (upSpeed > 0.0f) {
    grounded = false;
    return;
  }
  const float ringRadius = unit ? unit->Height() : 0.0f;
  // The 1 makes up for the ray starting one unit above the position. With no offset and a radius
  // of 0.2 it reaches 1.2, or 1.8 while grounded.
  float length = groundedOffset + 1.0f + ringRadius;
  // A longer reach while grounded keeps contact over small dips.
  if (grounded) length *= 1.5f;
  engine::Transform& self = transform();
  const glm::vec3 position = self.position();
  const auto hit = engine::Physics::Raycast(position + kUp, -kUp, length, trackLayerMask);
  grounded = hit.has_value();
  if (hit) self.SetPosition({position.x, hit->point.y + groundedOffset + ringRadius, position.z});
}
