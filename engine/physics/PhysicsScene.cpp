#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/LayerMask.h"

namespace engine::physics_internal {
namespace {

constexpr int kGroup = 1;
constexpr int kSolverIterations = 6;
constexpr int kMask = -1;

// Bullet's own test skips pairs of two sleeping objects; ours keeps them, because static
// triggers and static geometry sleep on purpose and still need exact tests.
class Dispatcher final : public btCollisionDispatcher {
 public:
  explicit Dispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
    // Bullet ships a sphere-box test but meets a sphere on a box with its general convex one
    // (iterative, three times the cost); balls and rope bones on the track are most contacts.
    boxSphere_.m_swapped = true;
    registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox_);
    registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere_);
  }
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    return a->checkCollideWith(b) && b->checkCollideWith(a);
  }

 private:
  btSphereBoxCollisionAlgorithm::CreateFunc sphereBox_;
  btSphereBoxCollisionAlgorithm::CreateFunc boxSphere_;
};

// Narrow phase for contact response only: trigger pairs are tested exactly after the step.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  const ColliderRecord* ca = AsCollider(a);
  const ColliderRecord* cb = AsCollider(b);
  if ((ca && ca->isTrigger()) || (cb && cb->isTrigger())) return;
  if (!a->isActive() && !b->isActive()) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PhysicsScene& scene) : scene_(scene) {}

  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const ColliderRecord* ca = AsCollider(a);
    const ColliderRecord* cb = AsCollider(b);
    const BodyRecord* ba = AsBody(a);
    const BodyRecord* bb = AsBody(b);
    // A body without colliders yet pairs like any other (its empty shape touches nothing), so
    // the pairs are already there when a collider gives it a shape in place.
    if (ca && cb) return scene_.MayTouch(*ca, *cb) && (ca->isTrigger() || cb->isTrigger());
    if (ba && bb) return scene_.LayersCollide(ba->bakedLayer, bb->bakedLayer) && (ba->isDynamic() || bb->isDynamic());
    const ColliderRecord* c = ca ? ca : cb;
    const BodyRecord* body = ba ? ba : bb;
    if (!c || !body) return false;
    if (!scene_.LayersCollide(c->bakedLayer, body->bakedLayer)) return false;
    if (scene_.AttachedBody(*c) == body->body) return false;
    return c->isTrigger() || body->isDynamic();
  }

 private:
  const PhysicsScene& scene_;
};

bool NearlySamePose(const btTransform& a, const glm::vec3& position, const glm::quat& rotation) {
  const glm::vec3 p = ToGlm(a.getOrigin());
  const float tolerance = 1e-5f * (1.0f + std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)}));
  const glm::vec3 d = p - position;
  if (std::abs(d.x) > tolerance || std::abs(d.y) > tolerance || std::abs(d.z) > tolerance) return false;
  const glm::quat q = ToGlm(a.getRotation());
  return std::abs(glm::dot(q, rotation)) > 1.0f - 1e-6f;
}

/// Makes the collider's shape in its storage, in place of the one it had.
void MakeShape(ColliderRecord& rec, const ColliderShape& s, const glm::vec3& absScale, const Object* owner) {
  auto nonNegative = [owner](float v, const char* what) {
    if (v < 0.0f) Log::Warning(std::string("Collider ") + what + " is negative; using its size", owner);
    return std::abs(v);
  };
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      const glm::vec3 half = glm::abs(s.size) * absScale * 0.5f;
      if (s.size.x < 0 || s.size.y < 0 || s.size.z < 0)
        Log::Warning("BoxCollider size is negative; using its size", owner);
      btBoxShape& box = rec.shape.emplace<btBoxShape>(ToBt(half));
      // The margin rounds the corners; keep it small next to the box itself.
      box.setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
      return;
    }
    case ColliderShape::Kind::Sphere: {
      const float r = nonNegative(s.radius, "radius") * std::max({absScale.x, absScale.y, absScale.z});
      rec.shape.emplace<btSphereShape>(r);
      return;
    }
    case ColliderShape::Kind::Capsule: {
      const int axis = std::clamp(s.direction, 0, 2);
      const float along = absScale[axis];
      const float across = std::max(absScale[(axis + 1) % 3], absScale[(axis + 2) % 3]);
      const float r = nonNegative(s.radius, "radius") * across;
      const float cylinder = std::max(0.0f, nonNegative(s.height, "height") * along - 2.0f * r);
      if (axis == 0) {
        rec.shape.emplace<btCapsuleShapeX>(r, cylinder);
      } else if (axis == 2) {
        rec.shape.emplace<btCapsuleShapeZ>(r, cylinder);
      } else {
        rec.shape.emplace<btCapsuleShape>(r, cylinder);
      }
      return;
    }
  }
  rec.shape.reset();
}

/// Takes every child out of a compound, which keeps its storage for the next ones.
void EmptyCompound(btCompoundShape& compound) {
  for (int i = compound.getNumChildShapes() - 1; i >= 0; --i) compound.removeChildShapeByIndex(i);
  // Taken out by index, the children leave their bounds behind, and the body's inertia is
  // worked out from those bounds.
  compound.recalculateLocalAabb();
}

// A body's inertia is that of a solid box filling its shape's bounds, as Bullet works it out for
// a compound, whether the body collides as a compound or as its one shape.
btVector3 BoxInertiaOfBounds(const btCollisionShape& shape, btScalar mass) {
  btVector3 low, high;
  shape.getAabb(btTransform::getIdentity(), low, high);
  const btVector3 size = high - low;
  const btVector3 squared = size * size;
  return mass / 12 * btVector3(squared.y() + squared.z(), squared.x() + squared.z(), squared.x() + squared.y());
}

}  // namespace

void ObjectRecord::OnTransformChanged(Transform&) { scene->MarkMoved(*this); }

// [SECTION] Records kept for reuse: as good as new, with their storage

void ObjectRecord::Reset() {
  object = nullptr;
  colliders.clear();
  body = nullptr;
  moved = false;
}

void ColliderRecord::Reset() {
  collider = nullptr;
  object = nullptr;
  serial = 0;
  shape.reset();
  bakedScale = glm::vec3(1.0f);
  // Bullet cannot reset a collision object, and this one keeps no storage worth keeping.
  std::destroy_at(&standalone);
  std::construct_at(&standalone);
  inWorld = false;
  owner = nullptr;
  pendingStandalone = false;
  shapeStep = 0;
  bakedLayer = 0;
  bakedTrigger = false;
  version = 0;
  attached = nullptr;
  attachedEpoch = 0;
}

void BodyRecord::Reset() {
  body = nullptr;
  object = nullptr;
  rigid.reset();
  if (compound) EmptyCompound(*compound);
  children.clear();
  inWorld = false;
  bakedLayer = 0;
  kinematic = false;
  movePosition.reset();
  moveRotation.reset();
  version = 0;
  constraints = 0;
  shapeStep = 0;
}

// [SECTION] Set-up

PhysicsScene::PhysicsScene()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<Dispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())),
      filter_(std::make_unique<PairFilter>(*this)) {
  dispatcher_->setNearCallback(NearCallback);
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  // Static objects sleep and get their bounds updated when they move, not every step.
  world_->setForceUpdateAllAabbs(false);
  // Moving proxies get bounds stretched ahead of their motion, so the tree changes less often.
  broadphase_->setVelocityPrediction(1.0f);
  world_->setGravity(ToBt(gravity_));
  // Six passes, as game physics usually takes: jointed chains (thrown ropes) and resting bodies
  // look the same as with Bullet's ten, and the solver, most of a busy step, costs 40 % less.
  world_->getSolverInfo().m_numIterations = kSolverIterations;
}

PhysicsScene::~PhysicsScene() {
  // Normally every component has left by now (objects die before systems); detach any others.
  for (JointRecord* j : joints_) {
    DropConstraint(*j);
    j->joint->recordInternal = nullptr;
    delete j;
  }
  for (BodyRecord* b : bodies_) {
    RemoveBodyFromWorld(*b);
    b->body->recordInternal = nullptr;
    delete b;
  }
  for (ColliderRecord* c : colliders_) {
    if (c->inWorld) world_->removeCollisionObject(&c->standalone);
    c->collider->recordInternal = nullptr;
    delete c;
  }
  for (auto& [object, record] : objects_) object->transform().SetObserverInternal(nullptr);
}

ObjectRecord& PhysicsScene::ObjectFor(GameObject& object) {
  if (auto it = objects_.find(&object); it != objects_.end()) return it->second;
  ObjectRecord* rec = nullptr;
  if (spareObjects_.empty()) {
    rec = &objects_.try_emplace(&object).first->second;
  } else {
    ObjectMap::node_type node = std::move(spareObjects_.back());
    spareObjects_.pop_back();
    node.key() = &object;
    rec = &objects_.insert(std::move(node)).position->second;
  }
  rec->scene = this;
  rec->object = &object;
  Transform& t = object.transform();
  if (t.observerInternal() && t.observerInternal() != rec) {
    Log::Error("A transform watched by something else now reports to physics", &object);
  }
  t.SetObserverInternal(rec);
  (void)t.localToWorldMatrix();  // clean, so the next change notifies
  return *rec;
}

void PhysicsScene::ReleaseObjectIfEmpty(ObjectRecord& object) {
  if (!object.colliders.empty() || object.body) return;
  if (object.moved) SwapRemove(moved_, &object);
  const GameObject* key = object.object;
  object.object->transform().SetObserverInternal(nullptr);
  ObjectMap::node_type node = objects_.extract(key);
  node.mapped().Reset();
  spareObjects_.push_back(std::move(node));
}

void PhysicsScene::MarkMoved(ObjectRecord& object) {
  if (object.moved) return;
  object.moved = true;
  moved_.push_back(&object);
}

// [SECTION] Colliders

void PhysicsScene::AddCollider(Collider& collider) {
  if (collider.recordInternal) return;
  ColliderRecord* rec = colliderPool_.Take();
  rec->collider = &collider;
  rec->serial = nextSerial_++;
  rec->object = &ObjectFor(collider.gameObject());
  rec->standalone.setUserIndex(static_cast<int>(EntryKind::Collider));
  rec->standalone.setUserPointer(rec);
  collider.recordInternal = rec;
  rec->object->colliders.push_back(rec);
  colliders_.push_back(rec);
  AttachCollider(*rec);
}

void PhysicsScene::RemoveCollider(Collider& collider) {
  ColliderRecord* rec = collider.recordInternal;
  if (!rec) return;
  WakeBodiesTouching(*rec);
  DetachCollider(*rec);
  if (rec->pendingStandalone) SwapRemove(pendingStandalones_, rec);
  SwapRemove(rec->object->colliders, rec);
  SwapRemove(colliders_, rec);
  collider.recordInternal = nullptr;
  ObjectRecord& object = *rec->object;
  colliderPool_.Keep(rec);
  ReleaseObjectIfEmpty(object);
}

void PhysicsScene::ColliderChanged(Collider& collider) {
  ColliderRecord* rec = collider.recordInternal;
  if (!rec) return;
  WakeBodiesTouching(*rec);
  const bool sameKind = rec->bakedTrigger == collider.isTrigger() && rec->bakedLayer == collider.gameObject().layer();
  if (rec->inWorld && !rec->owner && sameKind) {
    // A standalone collider that only changed its shape keeps its place in the broad phase
    // (taking it out and back in walks every pair twice): new shape, new bounds, and the
    // contact caches of its pairs dropped. A trigger's pairs have none.
    if (!rec->bakedTrigger) DropContactCaches(rec->standalone, rec->shapeStep);
    BuildShape(*rec);
    PlaceStandalone(*rec);
    world_->updateSingleAabb(&rec->standalone);
    WakeBodiesTouching(*rec);
    return;
  }
  DetachCollider(*rec);
  AttachCollider(*rec);
  WakeBodiesTouching(*rec);
}

void PhysicsScene::BuildShape(ColliderRecord& rec) {
  Transform& t = rec.collider->transform();
  const ColliderShape s = rec.collider->shapeInternal();
  rec.bakedScale = t.lossyScale();
  MakeShape(rec, s, glm::abs(rec.bakedScale), rec.collider);
  rec.localOffset = btTransform(btQuaternion::getIdentity(), ToBt(s.center * rec.bakedScale));
  rec.standalone.setCollisionShape(rec.shape.get());
  ++rec.version;
}

void PhysicsScene::AttachCollider(ColliderRecord& rec) {
  BuildShape(rec);
  rec.bakedTrigger = rec.collider->isTrigger();
  rec.bakedLayer = rec.collider->gameObject().layer();
  BodyRecord* body = rec.object->body;
  if (!rec.bakedTrigger && body) {
    rec.owner = body;
    body->children.push_back(&rec);
    RebuildBody(*body);
  } else {
    PlaceStandalone(rec);
    AddStandalone(rec);
  }
}

void PhysicsScene::DetachCollider(ColliderRecord& rec) {
  if (BodyRecord* body = rec.owner) {
    rec.owner = nullptr;
    auto& children = body->children;
    children.erase(std::find(children.begin(), children.end(), &rec));
    RebuildBody(*body);
  } else {
    RemoveStandalone(rec);
  }
}

void PhysicsScene::PlaceStandalone(ColliderRecord& rec) {
  const Transform& t = rec.collider->transform();
  const btTransform pose = ToBt(t.position(), t.rotation()) * rec.localOffset;
  rec.standalone.setWorldTransform(pose);
  rec.standalone.setInterpolationWorldTransform(pose);
  ++rec.version;
}

void PhysicsScene::PlaceOwnedCollider(ColliderRecord& rec) const {
  const btTransform pose = rec.owner->rigid->getWorldTransform() * rec.localOffset;
  rec.standalone.setWorldTransform(pose);
}

void PhysicsScene::AddStandalone(ColliderRecord& rec) {
  if (rec.inWorld) return;
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (rec.bakedTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  rec.standalone.setCollisionFlags(flags);
  rec.standalone.forceActivationState(ISLAND_SLEEPING);
  world_->addCollisionObject(&rec.standalone, kGroup, kMask);
  rec.inWorld = true;
  rec.shapeStep = steps_;
  if (rec.bakedTrigger) CountTrigger(rec.bakedLayer, +1);
}

void PhysicsScene::AddPendingStandalones() {
  for (ColliderRecord* c : pendingStandalones_) {
    c->pendingStandalone = false;
    if (c->owner || c->inWorld) continue;
    PlaceStandalone(*c);
    AddStandalone(*c);
  }
  pendingStandalones_.clear();
}

void PhysicsScene::DropContactCaches(btCollisionObject& object, std::uint64_t& shapeStep) {
  // Bullet walks its whole pair list for this; a shape that has not been through a step yet
  // has no caches to drop.
  if (shapeStep != steps_) {
    broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(), dispatcher_.get());
  }
  shapeStep = steps_;
}

void PhysicsScene::RemoveStandalone(ColliderRecord& rec) {
  if (!rec.inWorld) return;
  world_->removeCollisionObject(&rec.standalone);
  rec.inWorld = false;
  if (rec.bakedTrigger) CountTrigger(rec.bakedLayer, -1);
}

void PhysicsScene::CountTrigger(int layer, int change) {
  if (layer < 0 || layer >= LayerMask::kLayerCount) return;
  int& count = triggersOnLayer_[static_cast<std::size_t>(layer)];
  const bool had = count > 0;
  count += change;
  if (had != (count > 0)) triggerReachDirty_ = true;
}

bool PhysicsScene::MayMeetTrigger(int layer) {
  if (triggerReachDirty_) {
    triggerReachDirty_ = false;
    layersMeetingTriggers_ = 0;
    for (int l = 0; l < LayerMask::kLayerCount; ++l) {
      for (int t = 0; t < LayerMask::kLayerCount; ++t) {
        if (triggersOnLayer_[static_cast<std::size_t>(t)] > 0 && LayersCollide(l, t)) layersMeetingTriggers_ |= 1u << l;
      }
    }
  }
  return layer >= 0 && layer < LayerMask::kLayerCount && ((layersMeetingTriggers_ >> layer) & 1u);
}

void PhysicsScene::WakeBodiesTouching(const ColliderRecord& rec) {
  // Bullet leaves a sleeping body hanging where it was when what held it moves, changes or goes.
  if (rec.bakedTrigger || !rec.inWorld) return;
  struct Waker final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      BodyRecord* body = AsBody(static_cast<const btCollisionObject*>(proxy->m_clientObject));
      if (body && !body->kinematic) body->rigid->activate(true);
      return true;
    }
  } waker;
  const btBroadphaseProxy* proxy = rec.standalone.getBroadphaseHandle();
  ProxiesInBounds(proxy->m_aabbMin, proxy->m_aabbMax, waker);
}

void PhysicsScene::ProxiesInBounds(const btVector3& low, const btVector3& high, btBroadphaseAabbCallback& callback) {
  // The broad phase's own bounds test, on a stack kept from call to call: Bullet's makes a new
  // one for every test, and every ground check is one.
  struct Visit final : btDbvt::ICollide {
    explicit Visit(btBroadphaseAabbCallback& to) : callback(to) {}
    void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btDbvtProxy*>(leaf->data)); }
    btBroadphaseAabbCallback& callback;
  } visit(callback);
  const btDbvtVolume bounds = btDbvtVolume::FromMM(low, high);
  for (const btDbvt& tree : broadphase_->m_sets) tree.collideTVNoStackAlloc(tree.m_root, bounds, boundsStack_, visit);
}

Rigidbody* PhysicsScene::AttachedBody(const ColliderRecord& rec) const {
  // Looked up again after a body came or went (the epoch) or the collider's object moved, which
  // is how a re-parenting anywhere above it shows.
  const Transform& t = rec.collider->transform();
  if (rec.attachedEpoch == bodyEpoch_) return rec.attached;
  rec.attached = nullptr;
  for (const Transform* node = &t; node; node = node->parent()) {
    auto it = objects_.find(&node->gameObject());
    if (it != objects_.end() && it->second.body) {
      rec.attached = it->second.body->body;
      break;
    }
  }
  rec.attachedEpoch = bodyEpoch_;
  return rec.attached;
}

bool PhysicsScene::MayTouch(const ColliderRecord& a, const ColliderRecord& b) const {
  if (a.object == b.object) return false;
  if (!LayersCollide(a.bakedLayer, b.bakedLayer)) return false;
  Rigidbody* bodyA = AttachedBody(a);
  return !bodyA || bodyA != AttachedBody(b);
}

// [SECTION] Bodies

void PhysicsScene::AddBody(Rigidbody& body) {
  if (body.recordInternal) return;
  ObjectRecord& object = ObjectFor(body.gameObject());
  if (object.body) {
    Log::Warning("An object takes one Rigidbody; this one stays out of physics", &body);
    return;
  }
  BodyRecord* rec = bodyPool_.Take();
  rec->body = &body;
  rec->object = &object;
  const Transform& t = body.transform();
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &rec->empty);
  info.m_startWorldTransform = ToBt(t.position(), t.rotation());
  rec->rigid.emplace(info);
  rec->rigid->setUserIndex(static_cast<int>(EntryKind::Body));
  rec->rigid->setUserPointer(rec);
  body.recordInternal = rec;
  object.body = rec;
  bodies_.push_back(rec);
  ++bodyEpoch_;
  for (ColliderRecord* c : object.colliders) {
    if (c->bakedTrigger) continue;
    RemoveStandalone(*c);
    c->owner = rec;
    rec->children.push_back(c);
  }
  RebuildBody(*rec);
  rec->rigid->setLinearVelocity(ToBt(body.velocity()));
  rec->rigid->setAngularVelocity(ToBt(body.angularVelocity()));
  jointsDirty_ = true;
  RefreshPairsBelow(body.transform());
}

void PhysicsScene::RemoveBody(Rigidbody& body, bool teardown) {
  BodyRecord* rec = body.recordInternal;
  if (!rec) return;
  DropConstraintsOf(*rec);
  RemoveBodyFromWorld(*rec);
  ObjectRecord& object = *rec->object;
  object.body = nullptr;
  for (ColliderRecord* c : rec->children) {
    c->owner = nullptr;
    // At teardown the parents may be gone already: leave the colliders out of the world. Else
    // they stand alone from the next step on, unless they go first (an object switched off whole).
    if (teardown || c->pendingStandalone) continue;
    c->pendingStandalone = true;
    pendingStandalones_.push_back(c);
  }
  SwapRemove(bodies_, rec);
  SwapRemove(pendingMoves_, rec);
  SwapRemove(boundsBehind_, rec);
  body.recordInternal = nullptr;
  ++bodyEpoch_;
  bodyPool_.Keep(rec);
  if (!teardown) RefreshPairsBelow(body.transform());
  ReleaseObjectIfEmpty(object);
}

void PhysicsScene::RefreshPairsBelow(const Transform& root) {
  // Colliders under a body that came or went now belong to another body: the pairs the broad
  // phase turned down for them (or kept) were decided for the old one.
  if (auto it = objects_.find(&root.gameObject()); it != objects_.end()) {
    for (ColliderRecord* c : it->second.colliders) {
      if (!c->inWorld) continue;
      RemoveStandalone(*c);
      AddStandalone(*c);
    }
  }
  for (const Transform* child : root.children()) RefreshPairsBelow(*child);
}

void PhysicsScene::BodyChanged(Rigidbody& body) {
  if (BodyRecord* rec = body.recordInternal) RebuildBody(*rec);
}

void PhysicsScene::RebuildBody(BodyRecord& rec) {
  btRigidBody& rigid = *rec.rigid;
  const Rigidbody& body = *rec.body;
  const bool kindChanged = rec.kinematic != body.isKinematic();
  // The pair filter's verdicts hold while the kind and layer stay: then the body keeps its place
  // in the broad phase (out and back in walks every pair twice) and only its contact caches go,
  // before the shape they were made for.
  const bool inPlace = rec.inWorld && !kindChanged && rec.bakedLayer == body.gameObject().layer();
  if (inPlace) {
    DropContactCaches(rigid, rec.shapeStep);
  } else {
    RemoveBodyFromWorld(rec);
  }
  if (rec.compound) EmptyCompound(*rec.compound);
  if (rec.IsOneCentredCollider()) {
    // Collides as its shape: Bullet's shape-against-shape tests, without the compound's pass
    // over its children and the scratch lists it makes for every pair in contact.
    rigid.setCollisionShape(rec.children.front()->shape.get());
  } else if (rec.hasShape()) {
    if (!rec.compound) rec.compound.emplace(true, static_cast<int>(rec.children.size()));
    for (ColliderRecord* c : rec.children) rec.compound->addChildShape(c->localOffset, c->shape.get());
    rigid.setCollisionShape(&*rec.compound);
  } else {
    rigid.setCollisionShape(&rec.empty);
  }
  rec.kinematic = body.isKinematic();
  rec.bakedLayer = body.gameObject().layer();
  UpdateMass(rec);
  int flags =
      rigid.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (rec.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rigid.setCollisionFlags(flags);
  if (rec.kinematic || kindChanged) {
    // A kinematic body only moves when told; a body just let go starts at rest.
    rigid.setLinearVelocity(btVector3(0, 0, 0));
    rigid.setAngularVelocity(btVector3(0, 0, 0));
  }
  if (rec.kinematic) {
    rigid.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    rigid.forceActivationState(ACTIVE_TAG);
    rigid.setDeactivationTime(0);
  }
  rigid.setDamping(1.0f - std::exp(-std::max(0.0f, body.drag())), 1.0f - std::exp(-std::max(0.0f, body.angularDrag())));
  // No gyroscopic torque, as game physics usually has it: it costs a solve per body per step
  // and only shows on long bodies spinning fast.
  rigid.setFlags((rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY) & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
  rigid.setGravity(body.useGravity() ? ToBt(gravity_) : btVector3(0, 0, 0));
  if (inPlace) {
    world_->updateSingleAabb(&rigid);
  } else {
    AddBodyToWorld(rec);
  }
  ++rec.version;
  for (ColliderRecord* c : rec.children) ++c->version;
}

void PhysicsScene::UpdateMass(BodyRecord& rec) {
  btRigidBody& rigid = *rec.rigid;
  if (rec.kinematic) {
    rigid.setMassProps(0.0f, btVector3(0, 0, 0));
  } else {
    float mass = rec.body->mass();
    if (massScalingJoints_ > 0) {
      for (const JointRecord* j : joints_) {
        if (&j->joint->gameObject() == rec.object->object) mass *= j->joint->massScale();
        if (j->joint->connectedBody() == rec.body) mass *= j->joint->connectedMassScale();
      }
    }
    btVector3 inertia(0, 0, 0);
    if (rec.hasShape()) {
      inertia = BoxInertiaOfBounds(*rigid.getCollisionShape(), mass);
    } else {
      const float i = 0.1f * mass;  // a solid ball of radius 0.5
      inertia = btVector3(i, i, i);
    }
    rigid.setMassProps(mass, inertia);
  }
  // setMassProps marks a massless body static; a kinematic body must stay movable.
  rigid.setCollisionFlags(rigid.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
  rigid.updateInertiaTensor();
}

void PhysicsScene::AddBodyToWorld(BodyRecord& rec) {
  if (rec.inWorld) return;
  world_->addRigidBody(&*rec.rigid, kGroup, kMask);
  rec.inWorld = true;
  rec.shapeStep = steps_;
}

void PhysicsScene::RemoveBodyFromWorld(BodyRecord& rec) {
  if (!rec.inWorld) return;
  world_->removeRigidBody(&*rec.rigid);
  rec.inWorld = false;
}

void PhysicsScene::SetGravity(const glm::vec3& gravity) {
  gravity_ = gravity;
  world_->setGravity(ToBt(gravity));
  for (BodyRecord* b : bodies_) {
    if (b->body->useGravity()) {
      b->rigid->setGravity(ToBt(gravity));
      b->rigid->activate(true);
    }
  }
}

void PhysicsScene::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
    Log::Error("Physics.IgnoreLayerCollision: layers must be 0…31, got " + std::to_string(layer1) + " and " +
               std::to_string(layer2));
    return;
  }
  const auto set = [&](int a, int b) {
    layerSet_[static_cast<std::size_t>(a)] |= 1u << b;
    if (ignore) {
      layerCollides_[static_cast<std::size_t>(a)] &= ~(1u << b);
    } else {
      layerCollides_[static_cast<std::size_t>(a)] |= 1u << b;
    }
  };
  set(layer1, layer2);
  set(layer2, layer1);
  triggerReachDirty_ = true;
  // Pairs the broad phase has already sorted out would keep their old verdict: start afresh.
  for (ColliderRecord* c : colliders_) {
    if (!c->inWorld) continue;
    RemoveStandalone(*c);
    AddStandalone(*c);
  }
  for (BodyRecord* b : bodies_) {
    RemoveBodyFromWorld(*b);
    AddBodyToWorld(*b);
  }
}

// [SECTION] The frame

void PhysicsScene::SyncObject(ObjectRecord& object) {
  const Transform& t = object.object->transform();
  if (BodyRecord* body = object.body) {
    const glm::vec3 position = t.position();
    const glm::quat rotation = t.rotation();
    if (!NearlySamePose(body->rigid->getWorldTransform(), position, rotation)) {
      // Written by the game: a teleport that keeps the velocity.
      const btTransform pose = ToBt(position, rotation);
      body->rigid->setWorldTransform(pose);
      body->rigid->setInterpolationWorldTransform(pose);
      if (body->inWorld) {
        body->rigid->activate(true);
        world_->updateSingleAabb(&*body->rigid);
      }
      ++body->version;
      for (ColliderRecord* c : body->children) ++c->version;
    }
  }
  for (ColliderRecord* c : object.colliders) {
    if (c->collider->transform().lossyScale() != c->bakedScale) {
      ColliderChanged(*c->collider);
      continue;
    }
    if (c->owner) continue;
    WakeBodiesTouching(*c);
    PlaceStandalone(*c);
    if (!c->inWorld) continue;
    // A move may be a re-parenting anywhere above; a new body changes which pairs it wants.
    Rigidbody* before = c->attached;
    c->attachedEpoch = 0;
    if (AttachedBody(*c) != before) {
      RemoveStandalone(*c);
      AddStandalone(*c);
    } else {
      world_->updateSingleAabb(&c->standalone);
    }
    WakeBodiesTouching(*c);
  }
}

void PhysicsScene::SyncMoved() {
  // Index walk: a rebuild in SyncObject may notice more moves.
  for (std::size_t i = 0; i < moved_.size(); ++i) {
    ObjectRecord* object = moved_[i];
    object->moved = false;
    SyncObject(*object);
  }
  moved_.clear();
}

void PhysicsScene::SyncMovedSeenBy(int layerMask) {
  AddPendingStandalones();
  const LayerMask mask(layerMask);
  // A body's compound answers for the colliders on its object: they count with the body's layer.
  auto seen = [&mask](const ObjectRecord& object) {
    if (mask.Contains(object.object->layer())) return true;
    return std::any_of(object.colliders.begin(), object.colliders.end(), [&mask](const ColliderRecord* c) {
      return c->owner && mask.Contains(c->owner->body->gameObject().layer());
    });
  };
  for (std::size_t i = 0; i < boundsBehind_.size();) {
    BodyRecord* body = boundsBehind_[i];
    if (!mask.Contains(body->body->gameObject().layer())) {
      ++i;
      continue;
    }
    world_->updateSingleAabb(&*body->rigid);
    boundsBehind_[i] = boundsBehind_.back();
    boundsBehind_.pop_back();
  }
  // Swap-removal walk: moves noticed while syncing land at the end and are walked too.
  for (std::size_t i = 0; i < moved_.size();) {
    ObjectRecord* object = moved_[i];
    if (!seen(*object)) {
      ++i;
      continue;
    }
    moved_[i] = moved_.back();
    moved_.pop_back();
    object->moved = false;
    SyncObject(*object);
  }
}

void PhysicsScene::RefreshChangedLayers() {
  for (ColliderRecord* c : colliders_) {
    if (c->inWorld && c->collider->gameObject().layer() != c->bakedLayer) {
      RemoveStandalone(*c);
      c->bakedLayer = c->collider->gameObject().layer();
      AddStandalone(*c);
    }
  }
  for (BodyRecord* b : bodies_) {
    if (b->body->gameObject().layer() != b->bakedLayer) RebuildBody(*b);
  }
}

void PhysicsScene::MoveBody(BodyRecord& body, const glm::vec3* position, const glm::quat* rotation) {
  if (!body.movePosition && !body.moveRotation) pendingMoves_.push_back(&body);
  if (position) body.movePosition = *position;
  if (rotation) body.moveRotation = *rotation;
}

void PhysicsScene::ApplyPendingMoves() {
  for (BodyRecord* body : pendingMoves_) {
    btRigidBody& rigid = *body->rigid;
    btTransform pose = rigid.getWorldTransform();
    if (body->movePosition) pose.setOrigin(ToBt(*body->movePosition));
    if (body->moveRotation) pose.setRotation(ToBt(*body->moveRotation));
    body->movePosition.reset();
    body->moveRotation.reset();
    rigid.setWorldTransform(pose);
    // A kinematic body keeps its previous pose as the start of the move: the step turns the
    // difference into a velocity that pushes what is in the way.
    if (!body->kinematic) {
      rigid.setInterpolationWorldTransform(pose);
      rigid.activate(true);
    }
    ++body->version;
  }
}

void PhysicsScene::WriteBack() {
  for (BodyRecord* body : bodies_) {
    if (!body->inWorld) continue;
    btRigidBody& rigid = *body->rigid;
    if (body->kinematic || !rigid.isActive()) continue;
    const btTransform& pose = rigid.getWorldTransform();
    Transform& t = body->body->transform();
    t.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
    // Fresh bounds now only where a trigger may want the pair this step; the next step
    // updates every moving body's bounds anyway, and a ray refreshes the ones it can see.
    if (MayMeetTrigger(body->bakedLayer)) {
      world_->updateSingleAabb(&rigid);
    } else {
      boundsBehind_.push_back(body);
    }
    ++body->version;
    for (ColliderRecord* c : body->children) ++c->version;
  }
  // Kinematic bodies moved by MovePosition this step.
  for (BodyRecord* body : pendingMoves_) {
    if (!body->inWorld || !body->kinematic) continue;
    // The step has already put its bounds at the target.
    const btTransform& pose = body->rigid->getWorldTransform();
    body->body->transform().SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
    for (ColliderRecord* c : body->children) ++c->version;
  }
  pendingMoves_.clear();
}

void PhysicsScene::Step(float deltaTime) {
  AddPendingStandalones();
  RefreshChangedLayers();
  SyncMoved();
  BuildJoints();
  if (deltaTime <= 0.0f) return;
  ApplyPendingMoves();
  ++steps_;
  boundsBehind_.clear();  // the step updates them
  world_->stepSimulation(deltaTime, 0);
  WriteBack();
  // Objects that moved with the bodies (triggers, children). Moving a proxy out of its
  // fattened bounds adds its new pairs at once, so the pair list is complete again.
  SyncMoved();
  triggers_.Update(*this);
  triggers_.Dispatch();
}

}  // namespace engine::physics_internal
