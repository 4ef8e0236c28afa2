/*
 * Registers the level row, its marker and the two progress widgets as component types.
 */
#include "game/ui/progress/ProgressComponents.h"

#include "engine/core/ComponentType.h"
#include "game/ui/progress/LevelsProgressUI.h"
#include "game/ui/progress/ProgressBar.h"
#include "game/ui/progress/StageProgress.h"

void RegisterProgressComponents() {
  using namespace Vellum::UI;
  // Content files refer to these strings, so changing one breaks the content that uses it.
  engine::ComponentRegistry::Register<LevelsProgressUI>("LevelsProgressUI");
  engine::ComponentRegistry::Register<LevelInProgressBarUI>("LevelInProgressBarUI");
  engine::ComponentRegistry::Register<ProgressBar>("ProgressBar");
  engine::ComponentRegistry::Register<StageProgress>("StageProgress");
}
