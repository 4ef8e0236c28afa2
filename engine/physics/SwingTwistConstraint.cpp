#include "engine/physics/SwingTwistConstraint.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_internal {

SwingTwistConstraint::SwingTwistConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                           const btTransform& frameB, const SwingTwistLimits& limits, float stopErp)
    // Not a type Bullet knows, so its debug drawing and serialising leave it alone.
    : btTypedConstraint(MAX_CONSTRAINT_TYPE, a, b),
      frameA_(frameA),
      frameB_(frameB),
      limits_(limits),
      stopErp_(stopErp) {}

void SwingTwistConstraint::getInfo1(btConstraintInfo1* info) {
  FindLimitRows();
  info->m_numConstraintRows = 3 + limitRows_;
  info->nub = 3 - limitRows_;
}

void SwingTwistConstraint::FindLimitRows() {
  limitRows_ = 0;
  const btMatrix3x3 jointA = m_rbA.getCenterOfMassTransform().getBasis() * frameA_.getBasis();
  const btMatrix3x3 jointB = m_rbB.getCenterOfMassTransform().getBasis() * frameB_.getBasis();
  // B's turn in A's joint frame, split into a twist about x and a swing of the x axis.
  btQuaternion q;
  jointA.transposeTimes(jointB).getRotation(q);
  if (q.w() < 0) q = -q;
  const btScalar twistLength = std::sqrt(q.w() * q.w() + q.x() * q.x());

  if (limits_.twistLow <= limits_.twistHigh && twistLength > SIMD_EPSILON) {
    // Counted as the 6-DoF constraint counts it: A's turn against B's.
    const btScalar twist = -2 * std::atan2(q.x(), q.w());
    const btVector3 axisB = jointB.getColumn(0);
    if (twist > limits_.twistHigh) {
      rows_[limitRows_++] = {-axisB, static_cast<float>(twist - limits_.twistHigh)};
    } else if (twist < limits_.twistLow) {
      rows_[limitRows_++] = {axisB, static_cast<float>(limits_.twistLow - twist)};
    }
  }

  if (limits_.swingY >= SIMD_PI && limits_.swingZ >= SIMD_PI) return;
  // The swing's axis lies in the joint's y-z plane: with the twist taken out, y and z of the
  // swing quaternion are q's turned by the twist.
  btScalar tw = 1, tx = 0;
  if (twistLength > SIMD_EPSILON) {
    tw = q.w() / twistLength;
    tx = q.x() / twistLength;
  }
  const btScalar swingY = q.y() * tw - q.z() * tx;
  const btScalar swingZ = q.z() * tw + q.y() * tx;
  const btScalar swingSin = std::sqrt(swingY * swingY + swingZ * swingZ);
  if (swingSin < SIMD_EPSILON) return;
  const btScalar swing = 2 * std::atan2(swingSin, twistLength);
  const btScalar ay = swingY / swingSin;
  const btScalar az = swingZ / swingSin;
  // The cone is an ellipse with the two radii: its radius in the swing's direction.
  const btScalar ry = ay / std::min<btScalar>(limits_.swingY, SIMD_PI);
  const btScalar rz = az / std::min<btScalar>(limits_.swingZ, SIMD_PI);
  const btScalar limit = 1 / std::sqrt(ry * ry + rz * rz);
  if (swing > limit) {
    rows_[limitRows_++] = {jointA * btVector3(0, ay, az), static_cast<float>(swing - limit)};
  }
}

void SwingTwistConstraint::getInfo2(btConstraintInfo2* info) {
  const btTransform& a = m_rbA.getCenterOfMassTransform();
  const btTransform& b = m_rbB.getCenterOfMassTransform();
  const btVector3 armA = a.getBasis() * frameA_.getOrigin();
  const btVector3 armB = b.getBasis() * frameB_.getOrigin();
  const btScalar k = info->fps * stopErp_;
  const int skip = info->rowskip;

  // The two anchors stay together: one row per world axis.
  for (int row = 0; row < 3; ++row) {
    info->m_J1linearAxis[row * skip + row] = 1;
    if (info->m_J2linearAxis) info->m_J2linearAxis[row * skip + row] = -1;
  }
  (-armA).getSkewSymmetricMatrix(reinterpret_cast<btVector3*>(info->m_J1angularAxis),
                                 reinterpret_cast<btVector3*>(info->m_J1angularAxis + skip),
                                 reinterpret_cast<btVector3*>(info->m_J1angularAxis + 2 * skip));
  armB.getSkewSymmetricMatrix(reinterpret_cast<btVector3*>(info->m_J2angularAxis),
                              reinterpret_cast<btVector3*>(info->m_J2angularAxis + skip),
                              reinterpret_cast<btVector3*>(info->m_J2angularAxis + 2 * skip));
  const btVector3 gap = (b.getOrigin() + armB) - (a.getOrigin() + armA);
  for (int row = 0; row < 3; ++row) info->m_constraintError[row * skip] = k * gap[row];

  for (int i = 0; i < limitRows_; ++i) WriteAngularRow(info, 3 + i, rows_[i], k);
}

void SwingTwistConstraint::WriteAngularRow(btConstraintInfo2* info, int row, const LimitRow& limit, btScalar k) {
  const int at = row * info->rowskip;
  for (int i = 0; i < 3; ++i) {
    info->m_J1angularAxis[at + i] = limit.axis[i];
    info->m_J2angularAxis[at + i] = -limit.axis[i];
  }
  // A stop only pushes back, never holds the joint inside its range.
  info->m_constraintError[at] = k * limit.error;
  info->m_lowerLimit[at] = 0;
  info->m_upperLimit[at] = SIMD_INFINITY;
}

}  // namespace engine::physics_internal
