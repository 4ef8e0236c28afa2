/*
 * Holds the settings of a joint and passes changes on to the physics scene; it solves nothing
 * itself. Setters check their input where needed, store it and call Changed, which reaches the
 * scene only while the joint has a record. OnEnable registers the joint, and OnDisable or the
 * destructor takes it out, so it can be configured freely before it is enabled. Per-axis accessors
 * share ValidAxis and then pick one of three members.
 */
#include "engine/physics/ConfigurableJoint.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

ConfigurableJoint::~ConfigurableJoint() {
  // Only at world teardown, when no OnDisable ran.
  if (recordInternal) recordInternal->scene->RemoveJoint(*this);
}

void ConfigurableJoint::SetConnectedBody(Rigidbody* body) {
  connectedBody_ = body;
  Changed();
}

void ConfigurableJoint::SetAnchor(const glm::vec3& anchor) {
  anchor_ = anchor;
  Changed();
}

void ConfigurableJoint::SetConnectedAnchor(const glm::vec3& anchor) {
  connectedAnchor_ = anchor;
  Changed();
}

void ConfigurableJoint::SetMassScale(float scale) {
  // Written as a negated comparison so that NaN is refused too; scale <= 0 would let it through.
  // The old scale stays in force.
  if (!(scale > 0.0f)) {
    Log::Warning("ConfigurableJoint mass scale must be above 0, got " + std::to_string(scale), this);
    return;
  }
  massScale_ = scale;
  Changed();
}

void ConfigurableJoint::SetConnectedMassScale(float scale) {
  if (!(scale > 0.0f)) {
    Log::Warning("ConfigurableJoint connected mass scale must be above 0, got " + std::to_string(scale), this);
    return;
  }
  connectedMassScale_ = scale;
  Changed();
}

void ConfigurableJoint::SetEnableCollision(bool enable) {
  enableCollision_ = enable;
  Changed();
}

// Logs the error itself, so callers only need to bail out. Being static, it has no joint to attach
// to the message.
bool ConfigurableJoint::ValidAxis(int axis) {
  if (axis >= 0 && axis <= 2) return true;
  Log::Error("ConfigurableJoint axis must be 0 (x), 1 (y) or 2 (z), got " + std::to_string(axis));
  return false;
}

ConfigurableJointMotion ConfigurableJoint::linearMotion(int axis) const {
  // A bad axis reads as Free, which is also the default motion, so the caller gets a valid value
  // after the logged error.
  if (!ValidAxis(axis)) return ConfigurableJointMotion::Free;
  return axis == 0 ? xMotion_ : axis == 1 ? yMotion_ : zMotion_;
}

void ConfigurableJoint::SetSolverIterations(int iterations) {
  // Negative counts become 0, which means the world's own count, not zero passes.
  solverIterations_ = std::max(iterations, 0);
  Changed();
}

// The conditional expression in brackets yields the member itself, so the assignment writes
// straight into the chosen axis. A bad axis changes nothing and triggers no rebuild.
void ConfigurableJoint::SetLinearMotion(int axis, ConfigurableJointMotion motion) {
  if (!ValidAxis(axis)) return;
  (axis == 0 ? xMotion_ : axis == 1 ? yMotion_ : zMotion_) = motion;
  Changed();
}

ConfigurableJointMotion ConfigurableJoint::angularMotion(int axis) const {
  if (!ValidAxis(axis)) return ConfigurableJointMotion::Free;
  return axis == 0 ? angularXMotion_ : axis == 1 ? angularYMotion_ : angularZMotion_;
}

void ConfigurableJoint::SetAngularMotion(int axis, ConfigurableJointMotion motion) {
  if (!ValidAxis(axis)) return;
  (axis == 0 ? angularXMotion_ : axis == 1 ? angularYMotion_ : angularZMotion_) = motion;
  Changed();
}

void ConfigurableJoint::SetLinearLimit(float limit) {
  linearLimit_ = limit;
  Changed();
}

// Keeps low <= high for whoever reads the limits: a call with 30 and -20 logs a warning and stores
// -20 and 30.
void ConfigurableJoint::SetAngularXLimits(float low, float high) {
  if (low > high) {
    Log::Warning("ConfigurableJoint angular x limits are reversed; swapping them", this);
    std::swap(low, high);
  }
  lowAngularXLimit_ = low;
  highAngularXLimit_ = high;
  Changed();
}

void ConfigurableJoint::SetAngularYLimit(float limit) {
  angularYLimit_ = limit;
  Changed();
}

void ConfigurableJoint::SetAngularZLimit(float limit) {
  angularZLimit_ = limit;
  Changed();
}

const JointDrive& ConfigurableJoint::linearDrive(int axis) const {
  // The result is a reference, so a bad axis must still refer to a living object; it gets the x
  // drive.
  if (!ValidAxis(axis)) return xDrive_;
  return axis == 0 ? xDrive_ : axis == 1 ? yDrive_ : zDrive_;
}

void ConfigurableJoint::SetLinearDrive(int axis, const JointDrive& drive) {
  if (!ValidAxis(axis)) return;
  (axis == 0 ? xDrive_ : axis == 1 ? yDrive_ : zDrive_) = drive;
  Changed();
}

void ConfigurableJoint::SetAngularXDrive(const JointDrive& drive) {
  angularXDrive_ = drive;
  Changed();
}

// Angular y and z share this one drive and cannot be sprung separately.
void ConfigurableJoint::SetAngularYZDrive(const JointDrive& drive) {
  angularYZDrive_ = drive;
  Changed();
}

void ConfigurableJoint::OnEnable() {
  // Without a physics system in the world no record is made here, and later setter calls just
  // store their values.
  if (PhysicsSystem* system = PhysicsSystem::Of(gameObject().world())) system->sceneInternal().AddJoint(*this);
}

void ConfigurableJoint::OnDisable() {
  if (recordInternal) recordInternal->scene->RemoveJoint(*this);
}

void ConfigurableJoint::Fields(FieldVisitor& f) {
  f("connectedBody", connectedBody_);
  f("anchor", anchor_);
  f("connectedAnchor", connectedAnchor_);
  f("massScale", massScale_);
  f("connectedMassScale", connectedMassScale_);
  f("enableCollision", enableCollision_);
  f("solverIterations", solverIterations_);
  f("xMotion", xMotion_);
  f("yMotion", yMotion_);
  f("zMotion", zMotion_);
  f("angularXMotion", angularXMotion_);
  f("angularYMotion", angularYMotion_);
  f("angularZMotion", angularZMotion_);
  f("linearLimit", linearLimit_);
  f("lowAngularXLimit", lowAngularXLimit_);
  f("highAngularXLimit", highAngularXLimit_);
  f("angularYLimit", angularYLimit_);
  f("angularZLimit", angularZLimit_);
  f("xDrive", xDrive_);
  f("yDrive", yDrive_);
  f("zDrive", zDrive_);
  f("angularXDrive", angularXDrive_);
  f("angularYZDrive", angularYZDrive_);
}

// Each setter call that is accepted reports separately, even if the value is the same as before.
void ConfigurableJoint::Changed() {
  if (recordInternal) recordInternal->scene->JointChanged(*this);
}

}  // namespace engine
