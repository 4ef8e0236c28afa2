#pragma once
// PhysicsScene: the Bullet side of a PhysicsSystem (module-internal; game code never sees it).
//
// [SECTION] Records
// Every game object with physics parts has an ObjectRecord, the observer of its transform: a
// change puts it on the moved list, and the next sync copies it into Bullet. A collider is one
// ColliderRecord with its own Bullet shape. Standalone colliders (triggers, static geometry) are
// collision objects of their own in the Bullet world; solid colliders on a Rigidbody's object are
// children of that body's compound shape instead. A Rigidbody is a BodyRecord around a
// btRigidBody; a ConfigurableJoint a JointRecord around a Bullet constraint.
//
// Records are kept when their components leave (RecordPool; an object's map node with its
// ObjectRecord) and rebuild their Bullet objects in place, so a game that switches the same
// objects off and on, as pooled objects are, takes no memory for their physics.
//
// [SECTION] Filtering
// Every Bullet object is added with one group and a full mask, so no pair is lost to Bullet's
// static/kinematic defaults; the pair filter applies the collision matrix, keeps trigger pairs
// and pairs with a dynamic body, and drops the rest. Trigger pairs skip Bullet's narrow phase:
// TriggerContacts tests them exactly after the step.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/InPlace.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RecordPool.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SwingTwistConstraint.h"
#include "engine/physics/TriggerContacts.h"

namespace engine::physics_internal {

class PhysicsScene;
struct BodyRecord;

enum class EntryKind : int { Collider = 1, Body = 2 };

struct ObjectRecord final : TransformObserver {
  PhysicsScene* scene = nullptr;
  GameObject* object = nullptr;
  std::vector<struct ColliderRecord*> colliders;
  BodyRecord* body = nullptr;
  bool moved = false;

  void OnTransformChanged(Transform&) override;
  void Reset();
};

struct ColliderRecord {
  Collider* collider = nullptr;
  ObjectRecord* object = nullptr;
  std::uint32_t serial = 0;  ///< never reused; names the collider in trigger pairs
  InPlace<btCollisionShape, btBoxShape, btSphereShape, btCapsuleShape, btCapsuleShapeX, btCapsuleShapeZ> shape;
  btTransform localOffset;  ///< centre offset in the object's frame (scale applied)
  glm::vec3 bakedScale{1.0f};
  btCollisionObject standalone;  ///< in the world unless owned by a body
  bool inWorld = false;
  BodyRecord* owner = nullptr;     ///< body whose compound holds the shape
  bool pendingStandalone = false;  ///< its body went: it joins the world on its own at the next step
  std::uint64_t shapeStep = 0;     ///< the step count when its shape entered the world
  int bakedLayer = 0;
  bool bakedTrigger = false;
  std::uint32_t version = 0;  ///< bumps when pose or shape changes
  // Cache of attachedRigidbody, refreshed when bodies come or go or the object moves.
  mutable Rigidbody* attached = nullptr;
  mutable std::uint64_t attachedEpoch = 0;

  bool isTrigger() const { return bakedTrigger; }
  void Reset();
};

struct BodyRecord {
  Rigidbody* body = nullptr;
  ObjectRecord* object = nullptr;
  std::optional<btRigidBody> rigid;
  std::optional<btCompoundShape> compound;  ///< made with the first collider, then refilled
  btEmptyShape empty;
  std::vector<ColliderRecord*> children;  ///< compound child i is children[i]
  bool inWorld = false;
  int bakedLayer = 0;
  bool kinematic = false;
  std::optional<glm::vec3> movePosition;
  std::optional<glm::quat> moveRotation;
  std::uint32_t version = 0;    ///< bumps when the pose changes; children share it
  int constraints = 0;          ///< built joint constraints holding this body
  std::uint64_t shapeStep = 0;  ///< the step count when its shape entered the world

  bool hasShape() const { return !children.empty(); }
  bool IsOneCentredCollider() const {
    return children.size() == 1 && children.front()->localOffset.getOrigin().isZero();
  }
  bool isDynamic() const { return !kinematic; }
  void Reset();
};

/// The record behind a Bullet object of ours, or null when it is of the other kind.
inline ColliderRecord* AsCollider(const btCollisionObject* o) {
  return o->getUserIndex() == static_cast<int>(EntryKind::Collider) ? static_cast<ColliderRecord*>(o->getUserPointer())
                                                                    : nullptr;
}
inline BodyRecord* AsBody(const btCollisionObject* o) {
  return o->getUserIndex() == static_cast<int>(EntryKind::Body) ? static_cast<BodyRecord*>(o->getUserPointer())
                                                                : nullptr;
}

/// Removes an item from an unordered list.
template <class T>
void SwapRemove(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return;
  *it = list.back();
  list.pop_back();
}

struct JointRecord {
  PhysicsScene* scene = nullptr;
  ConfigurableJoint* joint = nullptr;
  InPlace<btTypedConstraint, SwingTwistConstraint, btGeneric6DofSpring2Constraint> constraint;
  BodyRecord* own = nullptr;
  BodyRecord* connected = nullptr;
  bool dirty = true;
  bool warned = false;
  bool scalesMass = false;  ///< a mass scale other than 1, as last told

  void Reset();
};

class PhysicsScene {
 public:
  PhysicsScene();
  ~PhysicsScene();
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  // [SECTION] Registration (from the components' OnEnable / OnDisable / destructor)
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void ColliderChanged(Collider& collider);
  void AddBody(Rigidbody& body);
  /// At teardown (a destructor without OnDisable) no transform is read.
  void RemoveBody(Rigidbody& body, bool teardown = false);
  void BodyChanged(Rigidbody& body);
  void AddJoint(ConfigurableJoint& joint);
  void RemoveJoint(ConfigurableJoint& joint);
  void JointChanged(ConfigurableJoint& joint);

  // [SECTION] Frame
  /// Sync, step, write back, find and dispatch trigger contacts.
  void Step(float deltaTime);
  /// Copies every moved transform into Bullet.
  void SyncMoved();
  /// Copies the moved transforms a query on these layers can see; the rest wait for the step.
  void SyncMovedSeenBy(int layerMask);
  void MarkMoved(ObjectRecord& object);
  /// Queues a MovePosition / MoveRotation for the next step (either may be null).
  void MoveBody(BodyRecord& body, const glm::vec3* position, const glm::quat* rotation);

  // [SECTION] Queries and settings
  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    int layerMask, QueryTriggerInteraction triggers);
  glm::vec3 gravity() const { return gravity_; }
  void SetGravity(const glm::vec3& gravity);
  void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
  /// This world's own setting of the pair where it has one, else the content's matrix.
  bool LayersCollide(int layer1, int layer2) const {
    const auto row = static_cast<std::size_t>(layer1);
    if ((layerSet_[row] >> layer2) & 1u) return (layerCollides_[row] >> layer2) & 1u;
    return Layers::Collide(layer1, layer2);
  }

  // [SECTION] Helpers shared with the pair filter, TriggerContacts and the components
  Rigidbody* AttachedBody(const ColliderRecord& collider) const;
  /// Whether two colliders may touch at all: matrix, same body, both enabled.
  bool MayTouch(const ColliderRecord& a, const ColliderRecord& b) const;
  /// Places an owned collider's standalone object at its spot on the body (for exact tests).
  void PlaceOwnedCollider(ColliderRecord& collider) const;
  btDiscreteDynamicsWorld& world() { return *world_; }

 private:
  ObjectRecord& ObjectFor(GameObject& object);
  void ReleaseObjectIfEmpty(ObjectRecord& object);
  void BuildShape(ColliderRecord& collider);
  void PlaceStandalone(ColliderRecord& collider);
  void AddStandalone(ColliderRecord& collider);
  void RemoveStandalone(ColliderRecord& collider);
  /// Adds the colliders whose body went (deferred, so an object switched off whole never adds them).
  void AddPendingStandalones();
  /// Drops the contact caches of an object's pairs, unless no step has run since its shape came.
  void DropContactCaches(btCollisionObject& object, std::uint64_t& shapeStep);
  void CountTrigger(int layer, int change);
  /// Whether a collider on this layer may pair with any trigger in the world.
  bool MayMeetTrigger(int layer);
  /// Wakes the dynamic bodies within a solid standalone collider's bounds.
  void WakeBodiesTouching(const ColliderRecord& collider);
  void ProxiesInBounds(const btVector3& low, const btVector3& high, btBroadphaseAabbCallback& callback);
  void AttachCollider(ColliderRecord& collider);  ///< standalone or into its object's body
  void DetachCollider(ColliderRecord& collider);
  void RebuildBody(BodyRecord& body);  ///< shape, mass, flags; re-adds it to the world
  void AddBodyToWorld(BodyRecord& body);
  void RemoveBodyFromWorld(BodyRecord& body);
  void UpdateMass(BodyRecord& body);
  void SyncObject(ObjectRecord& object);
  void ApplyPendingMoves();
  void WriteBack();
  void RefreshChangedLayers();
  void BuildJoints();
  void BuildJoint(JointRecord& joint);
  void DropConstraint(JointRecord& joint);
  void DropConstraintsOf(const BodyRecord& body);
  void RefreshPairsBelow(const Transform& root);

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;

  using ObjectMap = std::unordered_map<const GameObject*, ObjectRecord>;
  ObjectMap objects_;
  std::vector<ObjectMap::node_type> spareObjects_;  ///< nodes of objects that left, records inside
  RecordPool<ColliderRecord> colliderPool_;
  RecordPool<BodyRecord> bodyPool_;
  RecordPool<JointRecord> jointPool_;
  std::vector<ColliderRecord*> colliders_;  ///< owned by the components' records
  std::vector<BodyRecord*> bodies_;
  std::vector<JointRecord*> joints_;
  std::vector<ObjectRecord*> moved_;
  btNodeStack boundsStack_;  ///< ProxiesInBounds' walk, kept for its memory
  std::vector<BodyRecord*> pendingMoves_;
  std::vector<ColliderRecord*> pendingStandalones_;
  std::vector<BodyRecord*> boundsBehind_;  ///< moved by the last step, broad-phase bounds not yet
  std::uint64_t steps_ = 0;                ///< steps run: contact caches are only made inside one
  TriggerContacts triggers_;
  std::uint32_t nextSerial_ = 1;
  std::uint64_t bodyEpoch_ = 1;
  bool jointsDirty_ = false;
  int massScalingJoints_ = 0;              ///< joints that scale a mass: without any, masses skip the joint list
  std::array<int, 32> triggersOnLayer_{};  ///< triggers in the world per layer
  std::uint32_t layersMeetingTriggers_ = 0;
  bool triggerReachDirty_ = false;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  std::array<std::uint32_t, 32> layerSet_{};  ///< pairs this world has set itself
  std::array<std::uint32_t, 32> layerCollides_{};
};

}  // namespace engine::physics_internal
