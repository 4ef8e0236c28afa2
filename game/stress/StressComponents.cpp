/*
 * Registers the stress components under strings equal to their class names, which content uses to
 * refer to them.
 */
#include "game/stress/StressComponents.h"

#include "engine/core/ComponentType.h"
#include "game/stress/RopeChurn.h"
#include "game/stress/RopeColliderCounter.h"
#include "game/stress/ScriptedDrag.h"

void RegisterStressComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<ScriptedDrag>("ScriptedDrag");
  ComponentRegistry::Register<RopeChurn>("RopeChurn");
  ComponentRegistry::Register<RopeColliderCounter>("RopeColliderCounter");
}
