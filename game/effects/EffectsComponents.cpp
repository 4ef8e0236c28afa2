#include "game/effects/EffectsComponents.h"

#include "engine/core/ComponentType.h"
#include "game/effects/AutoDestroy.h"

void RegisterEffectsComponents() { engine::ComponentRegistry::Register<AutoDestroy>("AutoDestroy"); }
