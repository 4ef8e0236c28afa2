/*
 * Ties each fader class and the controller to the string that content uses for it. The strings are
 * independent of the C++ names, so renaming a class here doesn't require changing its string,
 * whereas changing a string breaks content that still uses the old one.
 */
#include "game/scene_faders/SceneFaderComponents.h"

#include "engine/core/ComponentType.h"
#include "game/scene_faders/FaderBlackScreenAnimation.h"
#include "game/scene_faders/FaderCircleAnimation.h"
#include "game/scene_faders/FaderCloudAnimation.h"
#include "game/scene_faders/FaderLogosScaleAnimation.h"
#include "game/scene_faders/FaderRandomSquareAnimation.h"
#include "game/scene_faders/FaderUpToDownAnimation.h"
#include "game/scene_faders/FaderWaveAnimation.h"
#include "game/scene_faders/FaderWaveSquareAnimation.h"
#include "game/scene_faders/SceneFaderContoller.h"

void RegisterSceneFaderComponents() {
  using namespace Vellum::SceneFaders;
  engine::ComponentRegistry::Register<SceneFaderContoller>("SceneFaderContoller");
  engine::ComponentRegistry::Register<FaderBlackScreenAnimation>("FaderBlackScreenAnimation");
  engine::ComponentRegistry::Register<FaderCircleAnimation>("FaderCircleAnimation");
  engine::ComponentRegistry::Register<FaderLogosScaleAnimation>("FaderLogosScaleAnimation");
  engine::ComponentRegistry::Register<FaderUpToDownAnimation>("FaderUpToDownAnimation");
  engine::ComponentRegistry::Register<FaderCloudAnimation>("FaderCloudAnimation");
  engine::ComponentRegistry::Register<FaderWaveAnimation>("FaderWaveAnimation");
  // This class and the next are the concrete forms of SquareFaderAnimation, which has no entry of
  // its own because its OrderParts is pure virtual and it can't be instantiated.
  engine::ComponentRegistry::Register<FaderRandomSquareAnimation>("FaderRandomSquareAnimation");
  engine::ComponentRegistry::Register<FaderWaveSquareAnimation>("FaderWaveSquareAnimation");
}
