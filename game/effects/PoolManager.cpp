/*
 * Keeps a queue of idle copies per template, keyed by the template's instance id. CreatePool fills
 * a queue with inactive copies, Reuse takes the front one and activates it, and EnqueueObject puts
 * a returned one at the back. Each copy has a shared record whose queued flag says whether it is
 * in its queue and whose handOuts counts how often it was lent.
 */
#include "game/effects/PoolManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "game/effects/PoolObject.h"

std::shared_ptr<PoolManager::ObjectInstance> PoolManager::ObjectInstance::Create(engine::GameObject& sceneObject,
                                                                                 std::int64_t poolKey) {
  auto record = std::make_shared<ObjectInstance>();
  record->sceneObject = &sceneObject;
  record->transform = &sceneObject.transform();
  sceneObject.SetActive(false);
  record->poolKey = poolKey;
  if (PoolObject* poolObject = sceneObject.GetComponent<PoolObject>()) {
    record->hasPoolObjectComponent = true;
    record->poolObjectComponent = poolObject;
    // The component gets the shared record, which gives users of the copy access to its hand-out
    // count.
    poolObject->SetObjectInstance(record);
  }
  return record;
}

void PoolManager::ObjectInstance::Reuse(const glm::vec3& position, const glm::quat& rotation) {
  engine::GameObject* go = sceneObject.get();
  if (!go) return;
  // The copy is placed and told of its reuse while still inactive, so code that runs on activation
  // already finds the new position.
  go->transform().SetPositionAndRotation(position, rotation);
  if (PoolObject* poolObject = GetPoolObject()) poolObject->OnObjectReuse();
  go->SetActive(true);
}

void PoolManager::ObjectInstance::SetParent(engine::Transform* parent) {
  if (engine::Transform* t = transform.get()) t->SetParent(parent, false);
  if (PoolObject* poolObject = GetPoolObject()) poolObject->SetPoolParent(parent);
}

PoolObject* PoolManager::ObjectInstance::GetPoolObject() const { return poolObjectComponent.get(); }

void PoolManager::CreatePool(const engine::GameObject& templateObject, int poolSize) {
  const std::int64_t key = templateObject.instanceId();
  // A second call for the same template changes nothing, even if it asks for a larger pool.
  if (poolDictionary.contains(key)) return;
  // The entry is made even for a size of 0; Reuse then reports an empty pool instead of a missing
  // one.
  auto& queue = poolDictionary[key];
  engine::GameObject& holder = engine::GameObject::Create(templateObject.name() + " pool", &transform());
  for (int i = 0; i < poolSize; ++i) {
    engine::GameObject& copy = engine::Instantiate(templateObject);
    std::shared_ptr<ObjectInstance> record = ObjectInstance::Create(copy, key);
    record->queued = true;
    queue.push_back(record);
    record->SetParent(&holder.transform());
  }
}

PoolManager::ObjectInstance* PoolManager::Reuse(const engine::GameObject& templateObject, const glm::vec3& position,
                                                const glm::quat& rotation) {
  // The lookup is by instance id, so the caller must pass the same template object that CreatePool
  // was given.
  auto it = poolDictionary.find(templateObject.instanceId());
  if (it == poolDictionary.end()) {
    engine::Log::Error("No pool for template '" + templateObject.name() + "'; add it to the pool generator", this);
    return nullptr;
  }
  auto& queue = it->second;
  // Copies whose object was destroyed behind the pool's back are dropped on the way.
  while (!queue.empty() && !queue.front()->sceneObject) queue.pop_front();
  if (queue.empty()) {
    engine::Log::Warning("The pool of '" + templateObject.name() + "' is empty; nothing is handed out", this);
    return nullptr;
  }
  // The pointer is copied before the pop, which destroys the queue's own element.
  std::shared_ptr<ObjectInstance> record = queue.front();
  queue.pop_front();
  record->queued = false;
  // The count rises before Reuse runs, so the copy's reuse hook already sees the new number.
  ++record->handOuts;
  record->Reuse(position, rotation);
  return record.get();
}

void PoolManager::EnqueueObject(const std::shared_ptr<ObjectInstance>& objectInstance) {
  // A copy returned twice is queued once; a duplicate entry could hand the same object to two
  // users.
  if (!objectInstance || objectInstance->queued) return;
  auto it = poolDictionary.find(objectInstance->GetPoolKey());
  if (it == poolDictionary.end()) {
    engine::Log::Error("A pooled object came back to a pool that does not exist", this);
    return;
  }
  objectInstance->queued = true;
  it->second.push_back(objectInstance);
}

int PoolManager::IdleCount(const engine::GameObject& templateObject) const {
  auto it = poolDictionary.find(templateObject.instanceId());
  // The size still includes destroyed copies that Reuse has not dropped yet, and 0 can mean either
  // an empty pool or none.
  return it == poolDictionary.end() ? 0 : static_cast<int>(it->second.size());
}
