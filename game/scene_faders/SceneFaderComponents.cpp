#include "game/scene_faders/SceneFaderComponents.h"

#include "engine/core/ComponentType.h"
#include "game/scene_faders/FaderBlackScreenAnimation.h"
#include "game/scene_faders/SceneFaderContoller.h"

void RegisterSceneFaderComponents() {
  using namespace Vellum::SceneFaders;
  engine::ComponentRegistry::Register<SceneFaderContoller>("SceneFaderContoller");
  engine::ComponentRegistry::Register<FaderBlackScreenAnimation>("FaderBlackScreenAnimation");
}
