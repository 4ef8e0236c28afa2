/*
 * Plays named sounds through static calls that need no reference to the scene's instance, and
 * follows the end of a level by itself. Every call ends in Play, which stays silent when the
 * instance is absent or inactive or the chosen name is empty.
 */
#include "game/core/GameSounds.h"

#include "engine/platform/Audio.h"
#include "game/core/GameC.h"

// The argument is a pointer to a member, so the field is read only once an instance is known to
// exist.
void GameSounds::Play(std::string GameSounds::*sound) {
  // The registered instance only: a scene without sounds is not an error worth a log line.
  GameSounds* sounds = instance.get();
  if (!sounds || !sounds->isActiveAndEnabled() || (sounds->*sound).empty()) return;
  engine::Audio::Play(sounds->*sound, sounds->volume);
}

void GameSounds::PlayRopeGained() { Play(&GameSounds::ropeGained); }
void GameSounds::PlayRopeLost() { Play(&GameSounds::ropeLost); }
void GameSounds::PlayCoin() { Play(&GameSounds::coin); }
void GameSounds::PlayJump() { Play(&GameSounds::jump); }
void GameSounds::PlayWallBreak() { Play(&GameSounds::wallBreak); }
void GameSounds::PlayWin() { Play(&GameSounds::win); }
void GameSounds::PlayLose() { Play(&GameSounds::lose); }

void GameSounds::Start() {
  // Kept so that OnDestroy unsubscribes from the same hub.
  game = GameC::Instance();
  if (game) game->OnLevelEnd.Subscribe(this, &GameSounds::GameC_OnLevelEnd);
}

void GameSounds::OnDestroy() {
  if (game) game->OnLevelEnd.Unsubscribe(this, &GameSounds::GameC_OnLevelEnd);
}

void GameSounds::GameC_OnLevelEnd(bool playerWin) {
  if (playerWin) {
    PlayWin();
  } else {
    PlayLose();
  }
}
