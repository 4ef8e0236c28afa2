/*
 * Connects a collider to its world's physics scene. Enabling adds it and disabling removes it;
 * recordInternal marks the time between, and changes made without a record are only stored.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

Collider::~Collider() {
  // Only at world teardown, when no OnDisable ran.
  if (recordInternal) recordInternal->object->scene->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
  center_ = center;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  // While registered, the scene answers from its own record; otherwise the hierarchy is searched,
  // starting at this object.
  if (recordInternal) return recordInternal->object->scene->AttachedBody(*recordInternal);
  return gameObject().GetComponentInParent<Rigidbody>();
}

void Collider::OnEnable() {
  // In a world without a physics system the collider stays unregistered.
  if (PhysicsSystem* system = PhysicsSystem::Of(gameObject().world())) system->sceneInternal().AddCollider(*this);
}

void Collider::OnDisable() {
  if (recordInternal) recordInternal->object->scene->RemoveCollider(*this);
}

void Collider::Fields(FieldVisitor& f) {
  f("isTrigger", isTrigger_);
  f("center", center_);
}

void Collider::ShapeChanged() {
  if (recordInternal) recordInternal->object->scene->ColliderChanged(*this);
}

}  // namespace engine
