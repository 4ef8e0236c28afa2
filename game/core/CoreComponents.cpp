/*
 * Ties component classes to the text names that content knows them by. The strings are a contract
 * with that content: a class can be renamed freely, but changing its string breaks content still
 * using the old one.
 */
#include "game/core/CoreComponents.h"

#include "engine/core/ComponentType.h"
#include "game/core/GameC.h"
#include "game/core/GameSounds.h"
#include "game/core/LevelsController.h"
#include "game/core/SaveLoadSystem.h"
#include "game/core/SceneLevelsProvider.h"

void RegisterCoreComponents() {
  engine::ComponentRegistry::Register<GameC>("GameC");
  engine::ComponentRegistry::Register<GameSounds>("GameSounds");
  engine::ComponentRegistry::Register<SaveLoadSystem>("SaveLoadSystem");
  engine::ComponentRegistry::Register<LevelsController>("LevelsController");
  engine::ComponentRegistry::Register<SceneLevelsProvider>("SceneLevelsProvider");
}
