#pragma once
// ConfigurableJoint: ties the Rigidbody on its own object to connectedBody (or to a fixed point in
// the world when there is none). Each of the three linear and three angular axes of the joint is
// locked, limited or free, and may be pulled back toward its rest position by a spring drive.
//
// Frames: the joint axes are the own body's local axes. `anchor` is a point in the own body's
// space; `connectedAnchor` is the same point in the connected body's space (in world space when
// there is no connected body). At rest the two anchors coincide and the relative rotation is the
// one the bodies had when the joint was built.
//
// Mass scale: the simulation has no per-joint mass scale. It is emulated by weighting the bodies
// themselves: the own body's simulated mass (and inertia) is its mass × the massScale of every
// enabled joint on its object, and the connected body's is multiplied by connectedMassScale. So a
// scale also weighs in the body's other joints and contacts, not only in this joint.
//
// When the connected body is destroyed the joint holds nothing (it does not fall back to the
// world) until it is given another body. A disabled connected body is waited for.
//
// Changes take effect at the next physics step (the joint is rebuilt then). Angles are degrees.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Rigidbody;

namespace physics_internal {
struct JointRecord;
}

enum class ConfigurableJointMotion { Locked, Limited, Free };

/// A spring that pulls an axis back to its rest position.
struct JointDrive {
  float positionSpring = 0.0f;  ///< stiffness; 0 = no drive
  float positionDamper = 0.0f;  ///< damping of the spring
  void Fields(FieldVisitor& f) {
    f("positionSpring", positionSpring);
    f("positionDamper", positionDamper);
  }
};

class ConfigurableJoint final : public Component {
 public:
  ~ConfigurableJoint() override;

  Rigidbody* connectedBody() const { return connectedBody_.get(); }
  void SetConnectedBody(Rigidbody* body);
  const glm::vec3& anchor() const { return anchor_; }
  void SetAnchor(const glm::vec3& anchor);
  const glm::vec3& connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(const glm::vec3& anchor);
  /// Positive; see the header comment for how it is emulated.
  float massScale() const { return massScale_; }
  void SetMassScale(float scale);
  float connectedMassScale() const { return connectedMassScale_; }
  void SetConnectedMassScale(float scale);
  /// Whether the two joined bodies still collide with each other.
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool enable);
  /// Solver passes over this joint each step; 0 (the default) takes the world's. Fewer passes
  /// are cheaper and let the joint give a little more: a purely visual chain needs fewer.
  int solverIterations() const { return solverIterations_; }
  void SetSolverIterations(int iterations);

  // [SECTION] Motion per axis: 0 = x, 1 = y, 2 = z; out-of-range axes are refused with an error.
  ConfigurableJointMotion linearMotion(int axis) const;
  void SetLinearMotion(int axis, ConfigurableJointMotion motion);
  ConfigurableJointMotion angularMotion(int axis) const;
  void SetAngularMotion(int axis, ConfigurableJointMotion motion);

  /// Limited linear axes stay within ±limit of the rest position.
  float linearLimit() const { return linearLimit_; }
  void SetLinearLimit(float limit);
  /// Limited angular x stays within [low, high] degrees; y and z within ±limit (together a cone
  /// of these radii when the linear axes are locked and nothing drives the joint).
  float lowAngularXLimit() const { return lowAngularXLimit_; }
  float highAngularXLimit() const { return highAngularXLimit_; }
  void SetAngularXLimits(float low, float high);
  float angularYLimit() const { return angularYLimit_; }
  void SetAngularYLimit(float limit);
  float angularZLimit() const { return angularZLimit_; }
  void SetAngularZLimit(float limit);

  /// Springs toward the rest position: per linear axis, about angular x, about angular y and z.
  const JointDrive& linearDrive(int axis) const;
  void SetLinearDrive(int axis, const JointDrive& drive);
  const JointDrive& angularXDrive() const { return angularXDrive_; }
  void SetAngularXDrive(const JointDrive& drive);
  const JointDrive& angularYZDrive() const { return angularYZDrive_; }
  void SetAngularYZDrive(const JointDrive& drive);

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& f) override;

  // Engine-only.
  physics_internal::JointRecord* recordInternal = nullptr;
  /// A connected body was set and has been destroyed since.
  bool connectedBodyLostInternal() const { return !connectedBody_ && connectedBody_.handle() != ObjectHandle{}; }

 private:
  void Changed();
  static bool ValidAxis(int axis);

  Ref<Rigidbody> connectedBody_;
  glm::vec3 anchor_{0.0f};
  glm::vec3 connectedAnchor_{0.0f};
  float massScale_ = 1.0f;
  float connectedMassScale_ = 1.0f;
  bool enableCollision_ = false;
  int solverIterations_ = 0;
  ConfigurableJointMotion xMotion_ = ConfigurableJointMotion::Free;
  ConfigurableJointMotion yMotion_ = ConfigurableJointMotion::Free;
  ConfigurableJointMotion zMotion_ = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularXMotion_ = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularYMotion_ = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularZMotion_ = ConfigurableJointMotion::Free;
  float linearLimit_ = 0.0f;
  float lowAngularXLimit_ = 0.0f;
  float highAngularXLimit_ = 0.0f;
  float angularYLimit_ = 0.0f;
  float angularZLimit_ = 0.0f;
  JointDrive xDrive_;
  JointDrive yDrive_;
  JointDrive zDrive_;
  JointDrive angularXDrive_;
  JointDrive angularYZDrive_;
};

}  // namespace engine
