#include "game/registry/GameComponents.h"

#include "game/core/CoreComponents.h"
#include "game/input/InputComponents.h"
#include "game/scene_faders/SceneFaderComponents.h"
#include "game/ui/PanelComponents.h"
#include "game/ui/progress/ProgressComponents.h"
#include "game/ui/settings/SettingsComponents.h"

void RegisterGameComponents() {
  RegisterCoreComponents();
  RegisterInputComponents();
  RegisterPanelComponents();
  RegisterSceneFaderComponents();
  RegisterSettingsComponents();
  RegisterProgressComponents();
}
