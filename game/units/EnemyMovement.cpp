/*
 * Starts and steers an enemy's run. Update sets needMove_ once the player is close enough along z,
 * and it then stays set; Move steps forward by speed and takes x from GetWeaveOffset, which
 * advances a phase between 0 and 1.
 */
#include "game/units/EnemyMovement.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameC.h"
#include "game/units/Player.h"

void EnemyMovement::Awake() { startX_ = transform().position().x; }

void EnemyMovement::Update() {
  Movement::Update();
  if (needMove_) return;
  GameC* game = GameC::Instance();
  Player* player = game ? game->Player() : nullptr;
  // The difference is signed, so a player already past the enemy also sets it off.
  if (player && transform().position().z - player->transform().position().z < startMoveDistance) needMove_ = true;
}

void EnemyMovement::Move() {
  if (!needMove_) return;
  glm::vec3 target = transform().position() + transform().forward() * speed * engine::Time::deltaTime();
  // x is rebuilt from startX_ rather than added up, so the weave cannot drift.
  target.x = startX_ + GetWeaveOffset();
  if (rigidbody) {
    rigidbody->MovePosition(target);
  } else {
    transform().SetPosition(target);
  }
}

float EnemyMovement::GetWeaveOffset() {
  if (leftRightMovement == 0.0f || leftRightMovementSpeed == 0.0f) return 0.0f;
  currentXValue_ += leftRightMovementSpeed * currentLeftRightModifier_ * engine::Time::deltaTime();
  if (currentXValue_ >= 1.0f) {
    currentXValue_ = 1.0f;
    currentLeftRightModifier_ = -1.0f;
  } else if (currentXValue_ <= 0.0f) {
    currentXValue_ = 0.0f;
    currentLeftRightModifier_ = 1.0f;
  }
  // The starting phase 0.5 maps to offset 0; with leftRightMovement 2, phase 0.75 gives 2 * 2 *
  // 0.75 - 2 = 1.
  return leftRightMovement * 2.0f * std::clamp(currentXValue_, 0.0f, 1.0f) - leftRightMovement;
}

void EnemyMovement::Fields(engine::FieldVisitor& f) {
  Movement::Fields(f);
  f("startMoveDistance", startMoveDistance);
  f("leftRightMovement", leftRightMovement);
  f("leftRightMovementSpeed", leftRightMovementSpeed);
}
