#include "game/registry/GameComponents.h"

#include "game/core/CoreComponents.h"
#include "game/developer_utilities/DeveloperUtilitiesComponents.h"
#include "game/effects/EffectsComponents.h"
#include "game/input/InputComponents.h"
#include "game/scene_faders/SceneFaderComponents.h"
#include "game/ui/PanelComponents.h"

void RegisterGameComponents() {
  RegisterCoreComponents();
  RegisterInputComponents();
  RegisterPanelComponents();
  RegisterSceneFaderComponents();
  RegisterEffectsComponents();
  RegisterDeveloperUtilitiesComponents();
}
