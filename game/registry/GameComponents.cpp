/*
 * Calls the registration function of each game module in turn and registers nothing itself. A new
 * module needs both its header and its call here; without the call its component types stay
 * unknown to content. Nothing here guards against a second run, so keeping to one call is up to
 * the caller.
 */
#include "game/registry/GameComponents.h"

#include "game/core/CoreComponents.h"
#include "game/developer_utilities/DeveloperUtilitiesComponents.h"
#include "game/effects/EffectsComponents.h"
#include "game/input/InputComponents.h"
#include "game/ropes/RopeComponents.h"
#include "game/scene_faders/SceneFaderComponents.h"
#include "game/stress/StressComponents.h"
#include "game/track/TrackComponents.h"
#include "game/ui/EndScreenComponents.h"
#include "game/ui/PanelComponents.h"
#include "game/ui/progress/ProgressComponents.h"
#include "game/ui/settings/SettingsComponents.h"
#include "game/units/UnitComponents.h"

void RegisterGameComponents() {
  RegisterCoreComponents();
  RegisterEffectsComponents();
  RegisterInputComponents();
  RegisterPanelComponents();
  RegisterEndScreenComponents();
  RegisterSceneFaderComponents();
  RegisterDeveloperUtilitiesComponents();
  RegisterProgressComponents();
  RegisterRopeComponents();
  RegisterSettingsComponents();
  RegisterUnitComponents();
  RegisterTrackComponents();
  RegisterStressComponents();
}
