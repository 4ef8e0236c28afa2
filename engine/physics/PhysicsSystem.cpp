/*
 * Forwards a world's physics calls to the PhysicsScene it owns and finds the system for a given
 * world. Each Physics call advances that scene by the frame's delta time.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

PhysicsSystem::PhysicsSystem() : scene_(std::make_unique<physics_internal::PhysicsScene>()) {}

// Defined here because the unique_ptr must see the whole PhysicsScene to delete it, and the header
// only declares it.
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::Current() {
  if (!World::hasCurrent()) return nullptr;
  return Of(World::current());
}

PhysicsSystem* PhysicsSystem::Of(World& world) {
  if (auto* system = world.GetSystem<PhysicsSystem>()) return system;
  // Holds the address of the last world reported, so repeated lookups in it don't flood the log.
  static const World* warned = nullptr;
  if (warned != &world) {
    warned = &world;
    Log::Error("This world has no physics: add it with world.AddSystem<engine::PhysicsSystem>()");
  }
  return nullptr;
}

void PhysicsSystem::Physics() { scene_->Step(Time::deltaTime()); }

std::optional<RaycastHit> PhysicsSystem::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 int layerMask, QueryTriggerInteraction triggers) {
  return scene_->Raycast(origin, direction, maxDistance, layerMask, triggers);
}

glm::vec3 PhysicsSystem::gravity() const { return scene_->gravity(); }
void PhysicsSystem::SetGravity(const glm::vec3& gravity) { scene_->SetGravity(gravity); }
void PhysicsSystem::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  scene_->IgnoreLayerCollision(layer1, layer2, ignore);
}
bool PhysicsSystem::GetIgnoreLayerCollision(int layer1, int layer2) const {
  // Layers outside 0 to 31 count as not ignored and never reach the scene.
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
  return !scene_->LayersCollide(layer1, layer2);
}

}  // namespace engine
