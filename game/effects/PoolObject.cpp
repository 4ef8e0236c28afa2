/*
 * Sends a pooled copy home at once or after a delay; the delayed path only waits, then takes the
 * immediate one, which hands the record to PoolManager's queue.
 */
#include "game/effects/PoolObject.h"

#include "engine/core/GameObject.h"
#include "engine/tasks/TaskScheduler.h"

void PoolObject::Destroy() {
  PoolManager::ObjectInstance* record = objectInstance.get();
  if (record && record->queued) return;
  gameObject().SetActive(false);
  transform().SetParent(poolParent.get(), true);
  if (!record) return;  // never pooled: nothing to go back to
  if (PoolManager* manager = PoolManager::Instance()) manager->EnqueueObject(objectInstance);
}

void PoolObject::Destroy(float t) {
  if (destroyActivated) return;
  destroyActivated = true;
  engine::StartTask(*this, DestroyRoutine(this, t));
}

void PoolObject::OnObjectReuse() { destroyActivated = false; }

engine::Routine PoolObject::DestroyRoutine(engine::Ref<PoolObject> self, float t) {
  co_await engine::WaitForSeconds{t};
  // self is read after the wait, so an object gone by then is skipped.
  if (PoolObject* object = self.get()) object->Destroy();
}
