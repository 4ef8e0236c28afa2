/*
 * Finds a trail point's joint and body on its own object, then hangs the point on another body or
 * the world.
 */
#include "game/ropes/RopePointJoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void RopePointJoint::OnValidate() {
  if (!joint) joint = engine::Component::GetComponent<engine::ConfigurableJoint>();
  if (!rigidbody) rigidbody = engine::Component::GetComponent<engine::Rigidbody>();
}

void RopePointJoint::InitJoint(engine::Rigidbody* connectedBody, float mass) {
  engine::ConfigurableJoint* own = joint.get();
  if (!own) {
    engine::Log::Error("Rope point '" + gameObject().name() + "' has no joint; it is not hung on the trail", this);
    return;
  }
  own->SetConnectedBody(connectedBody);
  // Without a body the anchor is measured from the world origin, so it equals the point's
  // position.
  const glm::vec3 from = connectedBody ? connectedBody->transform().position() : glm::vec3(0.0f);
  own->SetConnectedAnchor(transform().position() - from);
  own->SetMassScale(mass);
}
