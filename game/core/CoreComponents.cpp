#include "game/core/CoreComponents.h"

#include "engine/core/ComponentType.h"
#include "game/core/GameC.h"
#include "game/core/SaveLoadSystem.h"

void RegisterCoreComponents() {
  engine::ComponentRegistry::Register<GameC>("GameC");
  engine::ComponentRegistry::Register<SaveLoadSystem>("SaveLoadSystem");
}
