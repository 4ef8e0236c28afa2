/*
 * Pairs the two input classes with the strings content uses; changing a string breaks content that
 * names it.
 */
#include "game/input/InputComponents.h"

#include "engine/core/ComponentType.h"
#include "game/input/InputSystem.h"
#include "game/input/SwipeSystem.h"

void RegisterInputComponents() {
  engine::ComponentRegistry::Register<InputSystem>("InputSystem");
  engine::ComponentRegistry::Register<SwipeSystem>("SwipeSystem");
}
