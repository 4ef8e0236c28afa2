// PhysicsScene, joints: the records of ConfigurableJoints and their Bullet constraints (a
// swing-twist one for chain links, a 6-DoF spring one otherwise), built lazily at the next step
// and dropped before either body leaves.

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/SwingTwistConstraint.h"

namespace engine::physics_internal {

namespace {

// Bullet's default stop correction lets a dragged chain stretch visibly; pull back harder.
constexpr float kStopErp = 0.8f;
// Below this a swing radius is a lock, which the cone cannot express.
constexpr float kSmallestSwing = glm::radians(1.0f);

bool Drives(const JointDrive& drive) { return drive.positionSpring > 0.0f; }

/// A joint that holds its anchors together, drives nothing and lets its axis swing is a
/// chain link: the swing-twist constraint solves it at a third of the 6-DoF one's cost. Fills in
/// limits, which come with their defaults.
bool AsSwingTwist(const ConfigurableJoint& joint, SwingTwistLimits& limits) {
  for (int axis = 0; axis < 3; ++axis) {
    if (joint.linearMotion(axis) != ConfigurableJointMotion::Locked || Drives(joint.linearDrive(axis))) return false;
  }
  if (Drives(joint.angularXDrive()) || Drives(joint.angularYZDrive())) return false;
  auto swing = [&joint](int axis, float degrees, float& radius) {
    switch (joint.angularMotion(axis)) {
      case ConfigurableJointMotion::Locked: return false;
      case ConfigurableJointMotion::Limited: radius = glm::radians(std::abs(degrees)); return radius >= kSmallestSwing;
      case ConfigurableJointMotion::Free: radius = SIMD_PI; return true;
    }
    return false;
  };
  if (!swing(1, joint.angularYLimit(), limits.swingY) || !swing(2, joint.angularZLimit(), limits.swingZ)) return false;
  switch (joint.angularMotion(0)) {
    case ConfigurableJointMotion::Locked: limits.twistLow = limits.twistHigh = 0.0f; break;
    case ConfigurableJointMotion::Limited:
      limits.twistLow = glm::radians(joint.lowAngularXLimit());
      limits.twistHigh = glm::radians(joint.highAngularXLimit());
      break;
    case ConfigurableJointMotion::Free: break;  // the limits' defaults leave the twist free
  }
  return true;
}

void MakeSixDof(JointRecord& rec, const ConfigurableJoint& joint, btRigidBody& own, btRigidBody& other,
                const btTransform& frameA, const btTransform& frameB) {
  auto& c = rec.constraint.emplace<btGeneric6DofSpring2Constraint>(own, other, frameA, frameB, RO_XYZ);
  auto limit = [&c](int dof, ConfigurableJointMotion motion, float low, float high) {
    switch (motion) {
      case ConfigurableJointMotion::Locked: c.setLimit(dof, 0.0f, 0.0f); break;
      case ConfigurableJointMotion::Limited: c.setLimit(dof, low, high); break;
      case ConfigurableJointMotion::Free: c.setLimit(dof, 1.0f, -1.0f); break;
    }
  };
  for (int dof = 0; dof < 6; ++dof) c.setParam(BT_CONSTRAINT_STOP_ERP, kStopErp, dof);
  const float lin = std::abs(joint.linearLimit());
  for (int axis = 0; axis < 3; ++axis) limit(axis, joint.linearMotion(axis), -lin, lin);
  limit(3, joint.angularMotion(0), glm::radians(joint.lowAngularXLimit()), glm::radians(joint.highAngularXLimit()));
  const float y = glm::radians(std::abs(joint.angularYLimit()));
  const float z = glm::radians(std::abs(joint.angularZLimit()));
  limit(4, joint.angularMotion(1), -y, y);
  limit(5, joint.angularMotion(2), -z, z);

  auto drive = [&c](int dof, const JointDrive& d) {
    if (!Drives(d)) return;
    c.enableSpring(dof, true);
    c.setStiffness(dof, d.positionSpring);
    c.setDamping(dof, std::max(0.0f, d.positionDamper));
    c.setEquilibriumPoint(dof, 0.0f);
  };
  for (int axis = 0; axis < 3; ++axis) drive(axis, joint.linearDrive(axis));
  drive(3, joint.angularXDrive());
  drive(4, joint.angularYZDrive());
  drive(5, joint.angularYZDrive());
}

}  // namespace

void JointRecord::Reset() {
  scene = nullptr;
  joint = nullptr;
  constraint.reset();
  own = nullptr;
  connected = nullptr;
  dirty = true;
  warned = false;
  scalesMass = false;
}

void PhysicsScene::AddJoint(ConfigurableJoint& joint) {
  if (joint.recordInternal) return;
  JointRecord* rec = jointPool_.Take();
  rec->scene = this;
  rec->joint = &joint;
  joint.recordInternal = rec;
  joints_.push_back(rec);
  jointsDirty_ = true;
  JointChanged(joint);
}

void PhysicsScene::RemoveJoint(ConfigurableJoint& joint) {
  JointRecord* rec = joint.recordInternal;
  if (!rec) return;
  DropConstraint(*rec);
  if (rec->scalesMass) --massScalingJoints_;
  SwapRemove(joints_, rec);
  joint.recordInternal = nullptr;
  jointPool_.Keep(rec);
  // Mass scales of the bodies it joined no longer apply.
  if (auto it = objects_.find(&joint.gameObject()); it != objects_.end() && it->second.body) {
    UpdateMass(*it->second.body);
  }
  if (Rigidbody* connected = joint.connectedBody(); connected && connected->recordInternal) {
    UpdateMass(*connected->recordInternal);
  }
}

void PhysicsScene::JointChanged(ConfigurableJoint& joint) {
  JointRecord* rec = joint.recordInternal;
  if (!rec) return;
  DropConstraint(*rec);
  rec->dirty = true;
  rec->warned = false;
  jointsDirty_ = true;
  const bool scales = joint.massScale() != 1.0f || joint.connectedMassScale() != 1.0f;
  if (scales != rec->scalesMass) massScalingJoints_ += scales ? 1 : -1;
  rec->scalesMass = scales;
}

void PhysicsScene::DropConstraint(JointRecord& rec) {
  if (rec.constraint) {
    world_->removeConstraint(rec.constraint.get());
    rec.constraint.reset();
    --rec.own->constraints;
    if (rec.connected) --rec.connected->constraints;
  }
  rec.own = nullptr;
  rec.connected = nullptr;
}

void PhysicsScene::DropConstraintsOf(const BodyRecord& body) {
  if (body.constraints == 0) return;
  for (JointRecord* j : joints_) {
    if (j->own == &body || j->connected == &body) {
      DropConstraint(*j);
      j->dirty = true;
      jointsDirty_ = true;
    }
  }
}

void PhysicsScene::BuildJoints() {
  if (!jointsDirty_) return;
  jointsDirty_ = false;
  for (JointRecord* j : joints_) {
    if (j->dirty) BuildJoint(*j);
    if (j->dirty) jointsDirty_ = true;  // still waiting for a body
  }
}

void PhysicsScene::BuildJoint(JointRecord& rec) {
  ConfigurableJoint& joint = *rec.joint;
  auto warnOnce = [&rec, &joint](const std::string& message) {
    if (!rec.warned) Log::Warning(message, &joint);
    rec.warned = true;
  };
  auto ownIt = objects_.find(&joint.gameObject());
  BodyRecord* own = ownIt != objects_.end() ? ownIt->second.body : nullptr;
  if (!own) {
    warnOnce("ConfigurableJoint needs an enabled Rigidbody on its own object; it waits for one");
    return;
  }
  Rigidbody* connectedBody = joint.connectedBody();
  BodyRecord* connected = nullptr;
  if (joint.connectedBodyLostInternal()) {
    warnOnce("ConfigurableJoint: its connected Rigidbody was destroyed; the joint holds nothing until it gets another");
    return;
  }
  if (connectedBody) {
    connected = connectedBody->recordInternal;
    if (!connected) {
      warnOnce("ConfigurableJoint: the connected Rigidbody is disabled; the joint waits for it");
      return;
    }
    if (connected == own) {
      warnOnce("ConfigurableJoint: a body cannot be joined to itself");
      return;
    }
  }

  const Transform& ownTransform = joint.transform();
  const btTransform& ownPose = own->rigid->getWorldTransform();
  btTransform frameA(btQuaternion::getIdentity(), ToBt(joint.anchor() * ownTransform.lossyScale()));
  btTransform frameB;
  if (connected) {
    // The rest rotation is the one the bodies have now: express the own axes in the other's frame.
    const btTransform& otherPose = connected->rigid->getWorldTransform();
    const btQuaternion relative = otherPose.getRotation().inverse() * ownPose.getRotation();
    frameB = btTransform(relative, ToBt(joint.connectedAnchor() * connectedBody->transform().lossyScale()));
  } else {
    frameB = btTransform(ownPose.getRotation(), ToBt(joint.connectedAnchor()));
  }
  btRigidBody& other = connected ? *connected->rigid : btTypedConstraint::getFixedBody();
  if (SwingTwistLimits limits; AsSwingTwist(joint, limits)) {
    rec.constraint.emplace<SwingTwistConstraint>(*own->rigid, other, frameA, frameB, limits, kStopErp);
  } else {
    MakeSixDof(rec, joint, *own->rigid, other, frameA, frameB);
  }
  btTypedConstraint& c = *rec.constraint;

  // Bullet solves a joint's rows in the passes below its own count: fewer than the world's is
  // honoured, more raises the passes of its whole island.
  if (joint.solverIterations() > 0) c.setOverrideNumSolverIterations(joint.solverIterations());
  world_->addConstraint(rec.constraint.get(), !joint.enableCollision());
  rec.own = own;
  rec.connected = connected;
  ++own->constraints;
  if (connected) ++connected->constraints;
  rec.dirty = false;
  UpdateMass(*own);
  if (connected) UpdateMass(*connected);
  own->rigid->activate(true);
  if (connected) connected->rigid->activate(true);
}

}  // namespace engine::physics_internal
