/*
 * Ties the physics component types to the strings that content names them by.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/ComponentType.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsComponents() {
  // The string is the key, independent of the C++ name: change it and content written with the old
  // one no longer matches.
  ComponentRegistry::Register<Rigidbody>("Rigidbody");
  ComponentRegistry::Register<BoxCollider>("BoxCollider");
  ComponentRegistry::Register<SphereCollider>("SphereCollider");
  ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
  ComponentRegistry::Register<ConfigurableJoint>("ConfigurableJoint");
}

}  // namespace engine
