// PhysicsScene::Raycast: Bullet's broad phase finds the candidates along the ray; each is tested
// exactly in closed form, and every hit shortens the ray for the rest of the walk.

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/ShapeQueries.h"

namespace engine::physics_internal {
namespace {

class NearestHit final : public btBroadphaseRayCallback {
 public:
  NearestHit(const btVector3& origin, const btVector3& direction, btScalar distance, LayerMask mask, bool skipTriggers)
      : origin_(origin), direction_(direction), mask_(mask), skipTriggers_(skipTriggers) {
    for (int axis = 0; axis < 3; ++axis) {
      m_rayDirectionInverse[axis] = direction[axis] == 0 ? BT_LARGE_FLOAT : 1 / direction[axis];
      m_signs[axis] = m_rayDirectionInverse[axis] < 0;
    }
    m_lambda_max = distance;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (const ColliderRecord* c = AsCollider(o)) {
      if (skipTriggers_ && c->isTrigger()) return true;
      if (!mask_.Contains(c->collider->gameObject().layer())) return true;
      Test(*c, o->getWorldTransform());
    } else if (const BodyRecord* b = AsBody(o)) {
      if (!mask_.Contains(b->body->gameObject().layer())) return true;
      for (const ColliderRecord* child : b->children) Test(*child, o->getWorldTransform() * child->localOffset);
    }
    return true;
  }

  const ColliderRecord* collider = nullptr;
  ShapeRayHit hit{0, btVector3(0, 0, 0)};

 private:
  void Test(const ColliderRecord& c, const btTransform& pose) {
    ShapeRayHit candidate;
    if (!RayShape(origin_, direction_, m_lambda_max, *c.shape, pose, candidate)) return;
    if (collider && candidate.distance >= hit.distance) return;
    collider = &c;
    hit = candidate;
    m_lambda_max = candidate.distance;  // nothing farther can be nearer
  }

  btVector3 origin_;
  btVector3 direction_;
  LayerMask mask_;
  bool skipTriggers_;
};

constexpr float kShortRay = 8.0f;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

std::optional<RaycastHit> PhysicsScene::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                int layerMask, QueryTriggerInteraction triggers) {
  const float length = glm::length(direction);
  if (!(maxDistance > 0.0f) || !(length > 1e-12f) || !Finite(origin) || !Finite(direction)) return std::nullopt;
  // Only what the ray can hit needs its pose now; a full sync per ray cost more than the ray.
  SyncMovedSeenBy(layerMask);
  const float distance = std::min(maxDistance, Physics::kMaxRayDistance);
  const glm::vec3 unit = direction / length;
  NearestHit callback(ToBt(origin), ToBt(unit), distance, layerMask, triggers == QueryTriggerInteraction::Ignore);
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + unit * distance);
  if (distance <= kShortRay) {
    // A short ray's bounds are small: the tree walk for them takes half the work of Bullet's
    // ray walk (measured on ground checks); the exact tests below sort the candidates.
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    ProxiesInBounds(lo, hi, callback);
  } else {
    broadphase_->rayTest(from, to, callback);
  }
  if (!callback.collider) return std::nullopt;

  RaycastHit hit;
  hit.distance = callback.hit.distance;
  hit.point = origin + unit * hit.distance;
  hit.normal = ToGlm(callback.hit.normal);
  hit.collider = callback.collider->collider;
  return hit;
}

}  // namespace engine::physics_internal
