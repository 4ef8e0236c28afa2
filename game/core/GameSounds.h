#pragma once
// GameSounds: the game's sound effects by event. Any component calls the static Play...
// functions (GameSounds::PlayCoin()); without a GameSounds in the loaded scenes they do nothing,
// quietly. Win and loss play by themselves at the end of a level. Sound off (global volume 0)
// is silence.

#include <string>

#include "engine/core/Ref.h"
#include "game/core/MonoSingleton.h"

class GameC;

class GameSounds final : public MonoSingleton<GameSounds> {
 public:
  /// Sound names (content/sounds/<name>.wav); an empty name plays nothing.
  std::string ropeGained = "rope_gained";
  std::string ropeLost = "rope_lost";
  std::string coin = "coin";
  std::string jump = "jump";
  std::string wallBreak = "wall_break";
  std::string win = "win";
  std::string lose = "lose";
  float volume = 1.0f;

  static void PlayRopeGained();
  static void PlayRopeLost();
  static void PlayCoin();
  static void PlayJump();
  static void PlayWallBreak();
  static void PlayWin();
  static void PlayLose();

  void Start() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& f) override {
    f("ropeGained", ropeGained);
    f("ropeLost", ropeLost);
    f("coin", coin);
    f("jump", jump);
    f("wallBreak", wallBreak);
    f("win", win);
    f("lose", lose);
    f("volume", volume);
  }

 private:
  static void Play(std::string GameSounds::*sound);
  void GameC_OnLevelEnd(bool win);

  engine::Ref<GameC> game;
};
