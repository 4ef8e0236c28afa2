// PhysicsScene::Raycast: the nearest hit through Bullet's broad phase and exact convex casts.

#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"

namespace engine::physics_internal {
namespace {

struct NearestHit final : btCollisionWorld::RayResultCallback {
  NearestHit(LayerMask mask, bool skipTriggers) : mask(mask), skipTriggers(skipTriggers) {
    m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // exact for round shapes
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == static_cast<int>(EntryKind::Collider)) {
      const auto* c = static_cast<const ColliderRecord*>(o->getUserPointer());
      if (skipTriggers && c->isTrigger()) return false;
      return mask.Contains(c->collider->gameObject().layer());
    }
    if (o->getUserIndex() == static_cast<int>(EntryKind::Body)) {
      const auto* b = static_cast<const BodyRecord*>(o->getUserPointer());
      return b->hasShape() && mask.Contains(b->body->gameObject().layer());
    }
    return false;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    normal = normalInWorldSpace ? result.m_hitNormalLocal
                                : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    if (m_collisionObject->getUserIndex() == static_cast<int>(EntryKind::Collider)) {
      collider = static_cast<const ColliderRecord*>(m_collisionObject->getUserPointer());
    } else {
      const auto* body = static_cast<const BodyRecord*>(m_collisionObject->getUserPointer());
      const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
      collider = body->children[static_cast<std::size_t>(child)];
    }
    return result.m_hitFraction;
  }

  LayerMask mask;
  bool skipTriggers;
  btVector3 normal{0, 0, 0};
  const ColliderRecord* collider = nullptr;
};

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

std::optional<RaycastHit> PhysicsScene::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  const float length = glm::length(direction);
  if (!(maxDistance > 0.0f) || !(length > 1e-12f) || !Finite(origin) || !Finite(direction)) return std::nullopt;
  SyncMoved();
  const float distance = std::min(maxDistance, Physics::kMaxRayDistance);
  const glm::vec3 unit = direction / length;
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + unit * distance);
  NearestHit callback(layerMask, triggers == QueryTriggerInteraction::Ignore);
  world_->rayTest(from, to, callback);
  if (!callback.collider) return std::nullopt;

  RaycastHit hit;
  hit.distance = callback.m_closestHitFraction * distance;
  hit.point = origin + unit * hit.distance;
  const float n = callback.normal.length();
  hit.normal = n > 0.0f ? ToGlm(callback.normal / n) : -unit;
  hit.collider = callback.collider->collider;
  return hit;
}

}  // namespace engine::physics_internal
