/*
 * Connects a body's settings with its record in the physics scene. While recordInternal is set,
 * velocities and poses are read from the Bullet body and setting changes are passed to the scene;
 * otherwise the component's own fields and its transform stand in. OnEnable hands the body to the
 * scene, and OnDisable saves its velocities before taking it out.
 */
#include "engine/physics/Rigidbody.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

using physics_internal::ToBt;
using physics_internal::ToGlm;

Rigidbody::~Rigidbody() {
  // Only at world teardown, when no OnDisable ran.
  if (recordInternal) recordInternal->object->scene->RemoveBody(*this, true);
}

void Rigidbody::SetMass(float mass) {
  // Written as a negated comparison so that NaN is refused too.
  if (!(mass > 0.0f)) {
    Log::Warning("Rigidbody mass must be above 0, got " + std::to_string(mass) + "; keeping " + std::to_string(mass_),
                 this);
    return;
  }
  mass_ = mass;
  Changed();
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  Changed();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  Changed();
}

void Rigidbody::SetDrag(float drag) {
  drag_ = drag;
  Changed();
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  Changed();
}

glm::vec3 Rigidbody::velocity() const {
  return recordInternal ? ToGlm(recordInternal->rigid->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
  // Kept even when there is no simulated body to take it; for a kinematic body this is all that
  // happens.
  velocity_ = velocity;
  if (recordInternal && !isKinematic_) {
    recordInternal->rigid->setLinearVelocity(ToBt(velocity));
    // Bullet doesn't integrate a sleeping body, so without waking it the new velocity would have
    // no effect.
    recordInternal->rigid->activate(true);
  }
}

glm::vec3 Rigidbody::angularVelocity() const {
  return recordInternal ? ToGlm(recordInternal->rigid->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
  angularVelocity_ = velocity;
  if (recordInternal && !isKinematic_) {
    recordInternal->rigid->setAngularVelocity(ToBt(velocity));
    recordInternal->rigid->activate(true);
  }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  // A force on a body outside the simulation is dropped, not saved for later.
  if (!recordInternal || isKinematic_) return;
  btRigidBody& rigid = *recordInternal->rigid;
  // Bullet divides a force by the mass it holds, so Acceleration multiplies by that same mass to
  // cancel it: at mass 2, an acceleration of 3 becomes a force of 6, and 6 / 2 is 3 again.
  const float simulatedMass = rigid.getInvMass() > 0.0f ? 1.0f / rigid.getInvMass() : mass_;
  switch (mode) {
    case ForceMode::Force: rigid.applyCentralForce(ToBt(force)); break;
    case ForceMode::Acceleration: rigid.applyCentralForce(ToBt(force * simulatedMass)); break;
    case ForceMode::Impulse: rigid.applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange: rigid.setLinearVelocity(rigid.getLinearVelocity() + ToBt(force)); break;
  }
  rigid.activate(true);
}

void Rigidbody::MovePosition(const glm::vec3& position) {
  if (recordInternal) {
    // The null leaves the rotation out of this move; MoveRotation does the reverse.
    recordInternal->object->scene->MoveBody(*recordInternal, &position, nullptr);
  } else {
    transform().SetPosition(position);
  }
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
  if (recordInternal) {
    recordInternal->object->scene->MoveBody(*recordInternal, nullptr, &rotation);
  } else {
    transform().SetRotation(rotation);
  }
}

glm::vec3 Rigidbody::position() const {
  return recordInternal ? ToGlm(recordInternal->rigid->getWorldTransform().getOrigin()) : transform().position();
}

glm::quat Rigidbody::rotation() const {
  return recordInternal ? ToGlm(recordInternal->rigid->getWorldTransform().getRotation()) : transform().rotation();
}

bool Rigidbody::IsSleeping() const { return recordInternal && !isKinematic_ && !recordInternal->rigid->isActive(); }

void Rigidbody::WakeUp() {
  if (recordInternal) recordInternal->rigid->activate(true);
}

void Rigidbody::OnEnable() {
  // Checked again because Fields hands mass_ itself to the visitor, past the test in SetMass.
  if (!(mass_ > 0.0f)) {
    Log::Warning("Rigidbody mass must be above 0, got " + std::to_string(mass_) + "; using 1", this);
    mass_ = 1.0f;
  }
  if (PhysicsSystem* system = PhysicsSystem::Of(gameObject().world())) system->sceneInternal().AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (!recordInternal) return;
  // Must come before RemoveBody: both getters read the Bullet body, which is reached through the
  // record.
  velocity_ = velocity();
  angularVelocity_ = angularVelocity();
  recordInternal->object->scene->RemoveBody(*this);
}

void Rigidbody::Fields(FieldVisitor& f) {
  f("mass", mass_);
  f("drag", drag_);
  f("angularDrag", angularDrag_);
  f("useGravity", useGravity_);
  f("isKinematic", isKinematic_);
}

void Rigidbody::Changed() {
  // Without a record the new value simply stays in its field.
  if (recordInternal) recordInternal->object->scene->BodyChanged(*this);
}

}  // namespace engine
