#pragma once
// PoolObject: the component a pooled copy carries so that it can return itself to its pool.
// Subclasses reset their own state in OnObjectReuse.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Routine.h"
#include "game/effects/PoolManager.h"

class PoolObject : public engine::Component {
 public:
  /// A delayed return is pending.
  bool destroyActivated = false;
  /// The pool holder the object returns under.
  engine::Ref<engine::Transform> poolParent;
  /// The object's pool record; none for an object that was never pooled.
  std::shared_ptr<PoolManager::ObjectInstance> objectInstance;

  /// Back to the pool now: deactivated, under its pool holder (keeping its world placement),
  /// queued. A copy already waiting in its pool is left alone.
  void Destroy();
  /// Back to the pool after t seconds of game time; ignored while a delayed return is pending.
  void Destroy(float t);
  /// Called when the copy is handed out again; re-arms the delayed return.
  virtual void OnObjectReuse();

  void SetObjectInstance(std::shared_ptr<PoolManager::ObjectInstance> value) { objectInstance = std::move(value); }
  void SetPoolParent(engine::Transform* parent) { poolParent = parent; }

 private:
  static engine::Routine DestroyRoutine(engine::Ref<PoolObject> self, float t);
};
