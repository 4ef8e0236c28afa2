/*
 * Checks the player's distance every frame until it triggers, then moves every frame, starting
 * with the triggering one.
 */
#include "game/track/Roller.h"

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameC.h"
#include "game/units/Player.h"

void Roller::Update() {
  CheckNeedMove();
  Move();
}

void Roller::CheckNeedMove() {
  if (needMove_) return;
  GameC* game = GameC::Instance();
  Player* player = game ? game->Player() : nullptr;
  if (!player) return;
  // The gap is signed: with the default 7, a roller at z 50 starts once the player passes z 43.
  if (transform().position().z - player->transform().position().z < startMoveDistance) StartMove();
}

void Roller::StartMove() {
  needMove_ = true;
  // needMove_ is already set, so a roller without a spinning part still rolls.
  if (!rotatingTransform || rotationTime <= 0.0f) return;  // a zero-length loop would never end a frame
  engine::tween::LocalRotateBy(*rotatingTransform, glm::vec3(-360.0f, 0.0f, 0.0f), rotationTime)
      .SetEase(engine::Ease::Linear)
      .SetLoops(engine::kLoopForever, engine::LoopType::Incremental);
}

void Roller::Move() {
  if (!needMove_) return;
  transform().Translate(glm::vec3(0.0f, 0.0f, -moveSpeed * engine::Time::deltaTime()), true);
}
