#pragma once
// PoolManager: ready, inactive copies of templates, handed out and taken back instead of being
// made and destroyed each time. One first-in, first-out pool per template, keyed on the
// template's instance id. A pool never grows past the size it was made with: a hand-out from an
// empty pool logs a warning and returns none.
//
// Idle copies are inactive and hang under their pool holder ("<template> pool"), a child of this
// object; a copy is out of its pool exactly while it is active.

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/MonoSingleton.h"

class PoolObject;

class PoolManager final : public MonoSingleton<PoolManager> {
 public:
  /// The pool record of one copy; lives as long as its pool (and any copy that still holds it).
  class ObjectInstance {
   public:
    /// Takes the copy into the pool: it is deactivated, and its PoolObject learns its record.
    static std::shared_ptr<ObjectInstance> Create(engine::GameObject& sceneObject, std::int64_t poolKey);

    /// Places the copy in world space, lets its PoolObject reset, then activates it.
    void Reuse(const glm::vec3& position, const glm::quat& rotation);
    /// Re-parents the copy keeping its local placement; its PoolObject returns there from now on.
    void SetParent(engine::Transform* parent);
    PoolObject* GetPoolObject() const;
    std::int64_t GetPoolKey() const { return poolKey; }

    engine::Ref<engine::GameObject> sceneObject;
    engine::Ref<engine::Transform> transform;
    bool hasPoolObjectComponent = false;
    engine::Ref<PoolObject> poolObjectComponent;
    std::int64_t poolKey = 0;
    /// Waiting in its pool's queue; keeps a copy from being queued twice.
    bool queued = false;
    /// Times the copy has been handed out: a user that still holds an earlier hand-out (one the
    /// level-load sweep took back) can tell the copy is no longer its own.
    int handOuts = 0;
  };

  /// Makes poolSize idle copies of the template. A template that has a pool keeps it as it is.
  void CreatePool(const engine::GameObject& templateObject, int poolSize);
  /// The copy that has waited longest, placed, activated and returned as its T component; none
  /// when the template has no pool (an error) or its pool is empty (a warning).
  template <class T>
  T* ReuseObject(const T& templateComponent, const glm::vec3& position, const glm::quat& rotation) {
    ObjectInstance* record = Reuse(templateComponent.gameObject(), position, rotation);
    return record ? dynamic_cast<T*>(record->GetPoolObject()) : nullptr;
  }
  /// As above at the world origin, then re-parented under parent keeping its local placement.
  /// It still returns under its pool holder, so idle copies never gather under their users.
  template <class T>
  T* ReuseObject(const T& templateComponent, engine::Transform& parent) {
    ObjectInstance* record = Reuse(templateComponent.gameObject(), glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!record) return nullptr;
    if (engine::Transform* t = record->transform.get()) t->SetParent(&parent, false);
    return dynamic_cast<T*>(record->GetPoolObject());
  }
  /// Queues the record at the back of its pool; a record already queued stays where it is.
  void EnqueueObject(const std::shared_ptr<ObjectInstance>& objectInstance);

  /// Copies waiting in the pool of the template; 0 when it has none.
  int IdleCount(const engine::GameObject& templateObject) const;

 private:
  ObjectInstance* Reuse(const engine::GameObject& templateObject, const glm::vec3& position, const glm::quat& rotation);

  std::unordered_map<std::int64_t, std::deque<std::shared_ptr<ObjectInstance>>> poolDictionary;
};
