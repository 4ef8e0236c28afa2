#include "game/effects/EffectsComponents.h"

#include "engine/core/ComponentType.h"
#include "game/effects/CoinsAnimator.h"
#include "game/effects/PoolGenerator.h"

void RegisterEffectsComponents() {
  engine::ComponentRegistry::Register<PoolManager>("PoolManager");
  engine::ComponentRegistry::Register<PoolObject>("PoolObject");
  engine::ComponentRegistry::Register<PoolGenerator>("PoolGenerator");
  engine::ComponentRegistry::Register<CoinsAnimator>("CoinsAnimator");
}
