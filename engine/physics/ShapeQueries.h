#pragma once
// Exact tests on collider shapes in their world poses (module-internal). Rays, and overlaps of
// pairs with a sphere, are solved in closed form: exact, and several times cheaper than Bullet's
// general convex tests. Other overlaps go through Bullet's contact pair test.

#include <btBulletDynamicsCommon.h>

namespace engine::physics_internal {

/// True when the two shapes touch or overlap.
bool ShapesOverlap(btCollisionWorld& world, btCollisionObject& a, btCollisionObject& b);

/// Where a ray (unit direction) first enters a box, sphere or capsule shape at pose, within
/// [0, maxDistance]. A ray that starts inside the shape does not hit it.
struct ShapeRayHit {
  btScalar distance;
  btVector3 normal;
};
bool RayShape(const btVector3& origin, const btVector3& direction, btScalar maxDistance, const btCollisionShape& shape,
              const btTransform& pose, ShapeRayHit& hit);

}  // namespace engine::physics_internal
