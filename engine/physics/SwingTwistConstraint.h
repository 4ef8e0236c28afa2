#pragma once
// A ball joint whose turning is limited as a twist about the joint's x axis and a swing of that
// axis inside a cone (module-internal). It is what a ConfigurableJoint with all three linear
// axes locked and no drives is: a chain link. Bullet's 6-DoF constraint solves the same joint
// as six Euler-angle axes and costs about three times as much to set up every step.

#include <btBulletDynamicsCommon.h>

namespace engine::physics_internal {

/// Limits in radians. A twist range with low > high leaves twisting free; a swing radius of
/// pi or more leaves swinging about that axis free.
struct SwingTwistLimits {
  float twistLow = 1.0f;
  float twistHigh = -1.0f;
  float swingY = SIMD_PI;
  float swingZ = SIMD_PI;
};

class SwingTwistConstraint : public btTypedConstraint {
 public:
  /// frameA and frameB are the joint's frame on each body, in the body's own space; the bodies
  /// are at rest where the two frames coincide.
  SwingTwistConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA, const btTransform& frameB,
                       const SwingTwistLimits& limits, float stopErp);

  void getInfo1(btConstraintInfo1* info) override;
  void getInfo2(btConstraintInfo2* info) override;
  void setParam(int, btScalar, int) override {}
  btScalar getParam(int, int) const override { return 0; }

 private:
  // One limit row, found by getInfo1 and written by getInfo2.
  struct LimitRow {
    btVector3 axis;   ///< world axis along which the relative turn is pushed back
    float error = 0;  ///< how far past the limit, in radians, always positive
  };

  void FindLimitRows();
  static void WriteAngularRow(btConstraintInfo2* info, int row, const LimitRow& limit, btScalar k);

  btTransform frameA_;
  btTransform frameB_;
  SwingTwistLimits limits_;
  float stopErp_;
  LimitRow rows_[2];
  int limitRows_ = 0;
};

}  // namespace engine::physics_internal
