/*
 * Ties the unit's life to the game controller and the camera. Every level change that reaches
 * InvokeLevelChanged first refreshes the camera distance, then goes on to the listeners. Crossing
 * the finish sets a flag that freezes that distance and later decides the result passed on when
 * the unit dies.
 */
#include "game/units/Player.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "game/core/GameC.h"
#include "game/units/CameraController.h"
#include "game/units/PlayerMovement.h"

void Player::Start() {
  Unit::Start();
  if (GameC* game = GameC::Instance()) {
    game->SetPlayer(this);
    if (CameraController* camera = game->CameraController()) camera->SetTarget(&transform());
  }
  // The base start may have set the level before the camera was given its target, so the offset is
  // applied once more here.
  SetCameraOffset();
}

void Player::Update() {
  Unit::Update();
  if (engine::Input::GetKeyDown(engine::Key::KeypadPlus)) AddRope(-1);
  if (engine::Input::GetKeyDown(engine::Key::KeypadMinus)) TakeDamage(1, true);
}

void Player::Fields(engine::FieldVisitor& f) {
  Unit::Fields(f);
  f("pushDistance", pushDistance);
}

void Player::EnemyDamage(engine::Transform& target) {
  // Pushed away from the enemy's side; level with it counts as the enemy on the right.
  const float offset = target.position().x < transform().position().x ? pushDistance : -pushDistance;
  if (auto* steering = dynamic_cast<PlayerMovement*>(movement.get())) steering->SetPushPosition(offset);
  // Integer halving: level 7 loses 3 ropes, while level 1 still loses 1 and so dies.
  TakeDamage(std::max(1, Level() / 2), true);
}

void Player::Finish() {
  finished = true;
  if (GameC* game = GameC::Instance()) {
    if (CameraController* camera = game->CameraController()) camera->SetFinishOffset();
  }
}

void Player::InvokeLevelChanged() {
  SetCameraOffset();
  Unit::InvokeLevelChanged();
}

void Player::DieActions() {
  Unit::DieActions();
  if (GameC* game = GameC::Instance()) game->LevelEnd(finished);
}

void Player::SetCameraOffset() {
  // Ropes lost after the finish must not pull the camera back from the finish view.
  if (finished) return;
  GameC* game = GameC::Instance();
  CameraController* camera = game ? game->CameraController() : nullptr;
  if (!camera) return;
  // The ratio may exceed 1; the camera clamps it.
  const float ratio = MaximumLevel() > 0 ? static_cast<float>(Level()) / static_cast<float>(MaximumLevel()) : 1.0f;
  camera->SetNormalOffset(ratio);
}
