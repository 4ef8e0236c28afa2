#pragma once
// LevelsController: maps level numbers onto level scenes and loads them. Only the announcement
// the game controller listens to exists so far; loading arrives with the level-loading work, and
// until then no scene holds one, so looking it up reports the missing singleton.

#include "engine/core/Event.h"
#include "game/core/MonoSingleton.h"

class LevelsController final : public MonoSingleton<LevelsController> {
 public:
  /// A level scene has loaded; argument: its build index.
  engine::Event<int> OnLevelLoaded;
};
