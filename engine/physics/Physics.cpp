/*
 * Forwards the static calls to the PhysicsSystem that is current at that moment, looked up on each
 * call and not kept. Without one, the queries return a fallback. The setters then do nothing, so a
 * setting made too early is dropped, not stored for later.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                           int layerMask, QueryTriggerInteraction triggers) {
  PhysicsSystem* system = PhysicsSystem::Current();
  if (!system) return std::nullopt;
  return system->Raycast(origin, direction, maxDistance, layerMask, triggers);
}

glm::vec3 Physics::gravity() {
  PhysicsSystem* system = PhysicsSystem::Current();
  return system ? system->gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const glm::vec3& gravity) {
  if (PhysicsSystem* system = PhysicsSystem::Current()) system->SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (PhysicsSystem* system = PhysicsSystem::Current()) system->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  PhysicsSystem* system = PhysicsSystem::Current();
  // Without a system no pair counts as ignored.
  return system && system->GetIgnoreLayerCollision(layer1, layer2);
}

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
// Needs a non-null collider, which PhysicsScene::Raycast sets in the hits it returns; rigidbody()
// also accepts null.
Transform& RaycastHit::transform() const { return collider->transform(); }

}  // namespace engine
