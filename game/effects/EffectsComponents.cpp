#include "game/effects/EffectsComponents.h"

#include "engine/core/ComponentType.h"
#include "game/effects/AutoDestroy.h"
#include "game/effects/CoinsAnimator.h"
#include "game/effects/ObjectRotateControl.h"
#include "game/effects/PoolGenerator.h"
#include "game/effects/UIRoation.h"
#include "game/effects/UnparentEmojiRenderCamera.h"

void RegisterEffectsComponents() {
  engine::ComponentRegistry::Register<UIRoation>("UIRoation");
  engine::ComponentRegistry::Register<ObjectRotateControl>("ObjectRotateControl");
  engine::ComponentRegistry::Register<UnparentEmojiRenderCamera>("UnparentEmojiRenderCamera");
  engine::ComponentRegistry::Register<AutoDestroy>("AutoDestroy");
  engine::ComponentRegistry::Register<PoolManager>("PoolManager");
  engine::ComponentRegistry::Register<PoolObject>("PoolObject");
  engine::ComponentRegistry::Register<PoolGenerator>("PoolGenerator");
  engine::ComponentRegistry::Register<CoinsAnimator>("CoinsAnimator");
}
