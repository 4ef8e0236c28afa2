/*
 * Ties each track component class to the string that names it in the component registry. A new
 * track component needs its include and its own line here to be registered with the others.
 */
#include "game/track/TrackComponents.h"

#include "engine/core/ComponentType.h"
#include "game/track/Coin.h"
#include "game/track/DownButton.h"
#include "game/track/DrillWall.h"
#include "game/track/Finish.h"
#include "game/track/FinishWall.h"
#include "game/track/InteractableAddRope.h"
#include "game/track/Jumper.h"
#include "game/track/MovingObstacle.h"
#include "game/track/Roller.h"
#include "game/track/RotatingObject.h"
#include "game/track/RotatingTrack.h"
#include "game/track/SelfDestroy.h"
#include "game/track/UpperTrackPart.h"

void RegisterTrackComponents() {
  using engine::ComponentRegistry;
  // Interactable and Obstacle are registered beside their subclasses because they work by
  // themselves: the first just despawns when touched, the second also takes ropes.
  ComponentRegistry::Register<Interactable>("Interactable");
  ComponentRegistry::Register<Coin>("Coin");
  ComponentRegistry::Register<InteractableAddRope>("InteractableAddRope");
  ComponentRegistry::Register<Jumper>("Jumper");
  ComponentRegistry::Register<DownButton>("DownButton");
  ComponentRegistry::Register<UpperTrackPart>("UpperTrackPart");
  ComponentRegistry::Register<Obstacle>("Obstacle");
  ComponentRegistry::Register<MovingObstacle>("MovingObstacle");
  ComponentRegistry::Register<Roller>("Roller");
  ComponentRegistry::Register<RotatingObject>("RotatingObject");
  ComponentRegistry::Register<RotatingTrack>("RotatingTrack");
  // The strings are independent of the C++ names, so renaming a class leaves its registered name
  // as it was.
  ComponentRegistry::Register<SelfDestroy>("SelfDestroy");
  ComponentRegistry::Register<DrillWall>("DrillWall");
  ComponentRegistry::Register<FinishWall>("FinishWall");
  ComponentRegistry::Register<Finish>("Finish");
}
