/*
 * Fills the pool manager from the configured list at start, then remembers the pooled copies so
 * that a level load can send them back.
 */
#include "game/effects/PoolGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameC.h"
#include "game/effects/PoolManager.h"

void PoolGenerator::OnValidate() {
  for (PoolData& pool : pools) pool.name = pool.template_ ? pool.template_->gameObject().name() : std::string();
}

void PoolGenerator::Start() {
  if (PoolManager* manager = PoolManager::Instance()) {
    for (const PoolData& pool : pools) {
      if (PoolObject* templateComponent = pool.template_.get()) {
        manager->CreatePool(templateComponent->gameObject(), pool.count);
      } else {
        engine::Log::Error("A pool of the pool generator has no template", this);
      }
    }
  }
  poolObjects.clear();
  // This has to follow the CreatePool calls, which make the copies it searches for. The argument
  // includes inactive objects, and idle copies are inactive.
  for (PoolObject* poolObject : gameObject().GetComponentsInChildren<PoolObject>(true)) {
    poolObjects.emplace_back(poolObject);
  }
  if (GameC* game = GameC::Instance()) game->OnLevelStartLoading.Subscribe(this, &PoolGenerator::OnLevelStartLoading);
}

void PoolGenerator::OnLevelStartLoading(int /*level*/) {
  for (const engine::Ref<PoolObject>& poolObject : poolObjects) {
    // A copy destroyed since Start yields null here and is skipped.
    if (PoolObject* p = poolObject.get()) p->Destroy();
  }
}
