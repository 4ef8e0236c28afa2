/*
 * Answers whether two collider shapes overlap and where a ray first enters one. ShapesOverlap
 * solves pairs with a sphere by comparing the distance to the nearest point of the other shape
 * with the radius, and leaves the rest to Bullet. RayShape picks a solver by shape type; the
 * capsule solver combines a cylinder test with the sphere solver for its ends. Nothing is kept
 * between calls, and a ray's hit is written only when the result is true.
 */
#include "engine/physics/ShapeQueries.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_internal {
namespace {

struct AnyContact final : btCollisionWorld::ContactResultCallback {
  bool overlapping = false;
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Bullet can report a point while a gap remains between the shapes; zero or a negative
    // distance means they touch or penetrate.
    if (point.getDistance() <= 0.0f) overlapping = true;
    return 0;
  }
};

btVector3 ClosestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
  const btVector3 ab = b - a;
  const btScalar lengthSquared = ab.length2();
  // A segment of no length would divide by zero below; either end is the answer.
  if (lengthSquared <= 0.0f) return a;
  // Clamping keeps the point on the segment: for a at 0, b at 10 and p at 14, t is 1.4, cut to 1,
  // which gives b.
  const btScalar t = std::clamp((p - a).dot(ab) / lengthSquared, btScalar(0), btScalar(1));
  return a + ab * t;
}

bool SphereOverlaps(const btVector3& centre, btScalar radius, const btCollisionObject& other) {
  const btCollisionShape* shape = other.getCollisionShape();
  const btTransform& pose = other.getWorldTransform();
  switch (shape->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar reach = radius + static_cast<const btSphereShape*>(shape)->getRadius();
      // Squares are compared to save a root. Radii 1 and 2 with centres 3 apart give 9 <= 9, so
      // touching counts.
      return centre.distance2(pose.getOrigin()) <= reach * reach;
    }
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      // In the box's own frame, clamping each coordinate gives the nearest point. With a half size
      // of 1, a centre at x = 3 is nearest to x = 1, 2 away; a centre inside clamps to itself, at
      // distance 0.
      const btVector3 local = pose.invXform(centre);
      const btVector3 nearest(std::clamp(local.x(), -half.x(), half.x()), std::clamp(local.y(), -half.y(), half.y()),
                              std::clamp(local.z(), -half.z(), half.z()));
      return local.distance2(nearest) <= radius * radius;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto* capsule = static_cast<const btCapsuleShape*>(shape);
      // A capsule is all points within its radius of this inner segment, so the test reduces to a
      // point against a segment.
      const btVector3 axis = pose.getBasis().getColumn(capsule->getUpAxis()) * capsule->getHalfHeight();
      const btVector3 nearest = ClosestOnSegment(centre, pose.getOrigin() - axis, pose.getOrigin() + axis);
      const btScalar reach = radius + capsule->getRadius();
      return centre.distance2(nearest) <= reach * reach;
    }
    default: return false;
  }
}

// Solves t² + 2bt + c = 0, which holds for a unit direction only. From 5 away, aimed at the centre
// of a sphere of radius 1: b = -5, c = 24, the discriminant is 1 and t = 4.
bool RaySphere(const btVector3& origin, const btVector3& direction, btScalar maxDistance, const btVector3& centre,
               btScalar radius, ShapeRayHit& hit) {
  const btVector3 m = origin - centre;
  const btScalar c = m.length2() - radius * radius;
  if (c < 0) return false;  // starts inside
  const btScalar b = m.dot(direction);
  const btScalar discriminant = b * b - c;
  // The origin is outside here, so a positive b means the ray is heading away.
  if (b > 0 || discriminant < 0) return false;
  const btScalar t = -b - std::sqrt(discriminant);
  if (t > maxDistance) return false;
  hit.distance = std::max(btScalar(0), t);
  hit.normal = (m + direction * hit.distance).normalized();
  return true;
}

// Cuts the ray by the box's three pairs of faces and keeps the stretch inside all of them. With
// half size 1, o.x = -5 and d.x = 1, the x pair gives 4 to 6. The last pair entered decides the
// distance and the face.
bool RayBox(const btVector3& origin, const btVector3& direction, btScalar maxDistance, const btVector3& half,
            const btTransform& pose, ShapeRayHit& hit) {
  const btVector3 o = pose.invXform(origin);
  const btVector3 d = pose.getBasis().transpose() * direction;
  btScalar enter = 0;
  btScalar exit = maxDistance;
  int enterAxis = -1;
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to this pair of faces never crosses them, so it misses if it starts outside
    // them; dividing would blow up.
    if (std::abs(d[axis]) < btScalar(1e-12)) {
      if (o[axis] < -half[axis] || o[axis] > half[axis]) return false;
      continue;
    }
    btScalar near = (-half[axis] - o[axis]) / d[axis];
    btScalar far = (half[axis] - o[axis]) / d[axis];
    if (near > far) std::swap(near, far);
    if (near > enter) {
      enter = near;
      enterAxis = axis;
    }
    exit = std::min(exit, far);
    if (enter > exit) return false;
  }
  if (enterAxis < 0) return false;  // starts inside (or touches the box only at its origin)
  btVector3 normal(0, 0, 0);
  // The face entered looks against the ray, and the normal is turned back to world space below.
  normal[enterAxis] = d[enterAxis] > 0 ? -1 : 1;
  hit.distance = enter;
  hit.normal = pose.getBasis() * normal;
  return true;
}

bool RayCapsule(const btVector3& origin, const btVector3& direction, btScalar maxDistance,
                const btCapsuleShape& capsule, const btTransform& pose, ShapeRayHit& hit) {
  const btVector3 axis = pose.getBasis().getColumn(capsule.getUpAxis());
  const btScalar halfHeight = capsule.getHalfHeight();
  const btScalar radius = capsule.getRadius();
  const btVector3 a = pose.getOrigin() - axis * halfHeight;
  const btVector3 b = pose.getOrigin() + axis * halfHeight;
  if (origin.distance2(ClosestOnSegment(origin, a, b)) < radius * radius) return false;  // starts inside
  bool found = false;
  ShapeRayHit best{maxDistance, btVector3(0, 0, 0)};
  // The side: a ray against the infinite cylinder, kept where it lies between the caps.
  const btVector3 m = origin - a;
  // Taking out the parts along the axis leaves a flat problem: a ray against a circle.
  const btVector3 dPerp = direction - axis * direction.dot(axis);
  const btVector3 mPerp = m - axis * m.dot(axis);
  const btScalar qa = dPerp.length2();
  if (qa > btScalar(1e-12)) {
    const btScalar qb = mPerp.dot(dPerp);
    const btScalar qc = mPerp.length2() - radius * radius;
    const btScalar discriminant = qb * qb - qa * qc;
    if (discriminant >= 0) {
      const btScalar t = (-qb - std::sqrt(discriminant)) / qa;
      // Measured from a, so the side spans 0 to 2 * halfHeight; beyond that the caps decide.
      const btScalar along = (m + direction * t).dot(axis);
      if (t >= 0 && t <= best.distance && along >= 0 && along <= 2 * halfHeight) {
        // The point lies one radius from the axis, so dividing by the radius gives a unit normal.
        best = {t, (mPerp + dPerp * t) / radius};
        found = true;
      }
    }
  }
  // Each cap is tested as a whole sphere. Passing the best distance so far as the limit lets a cap
  // replace the side, or the other cap, only when it is no farther.
  for (const btVector3& cap : {a, b}) {
    ShapeRayHit capHit;
    if (RaySphere(origin, direction, best.distance, cap, radius, capHit) && capHit.distance <= best.distance) {
      best = capHit;
      found = true;
    }
  }
  if (found) hit = best;
  return found;
}

bool IsSphere(const btCollisionObject& o) { return o.getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE; }

}  // namespace

bool ShapesOverlap(btCollisionWorld& world, btCollisionObject& a, btCollisionObject& b) {
  // With two spheres, a is taken as the sphere and b goes through the sphere case of
  // SphereOverlaps.
  if (IsSphere(a) || IsSphere(b)) {
    const btCollisionObject& sphere = IsSphere(a) ? a : b;
    const btCollisionObject& other = IsSphere(a) ? b : a;
    const btScalar radius = static_cast<const btSphereShape*>(sphere.getCollisionShape())->getRadius();
    return SphereOverlaps(sphere.getWorldTransform().getOrigin(), radius, other);
  }
  AnyContact test;
  world.contactPairTest(&a, &b, test);
  return test.overlapping;
}

bool RayShape(const btVector3& origin, const btVector3& direction, btScalar maxDistance, const btCollisionShape& shape,
              const btTransform& pose, ShapeRayHit& hit) {
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      return RaySphere(origin, direction, maxDistance, pose.getOrigin(),
                       static_cast<const btSphereShape&>(shape).getRadius(), hit);
    case BOX_SHAPE_PROXYTYPE:
      return RayBox(origin, direction, maxDistance, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(),
                    pose, hit);
    case CAPSULE_SHAPE_PROXYTYPE:
      return RayCapsule(origin, direction, maxDistance, static_cast<const btCapsuleShape&>(shape), pose, hit);
    default: return false;
  }
}

}  // namespace engine::physics_internal
