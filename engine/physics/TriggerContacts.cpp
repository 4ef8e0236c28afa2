#include "engine/physics/TriggerContacts.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/ShapeQueries.h"

namespace engine::physics_internal {
namespace {

std::uint64_t KeyOf(const ColliderRecord& a, const ColliderRecord& b) {
  const std::uint64_t lo = std::min(a.serial, b.serial);
  const std::uint64_t hi = std::max(a.serial, b.serial);
  return (lo << 32) | hi;
}

// Where a pair key starts its probe in the index (a multiplicative hash of both serials).
std::size_t SlotOf(std::uint64_t key, std::size_t mask) {
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

// Pairs a busy level reaches: its lists are made this big at once, not grown mid-run.
constexpr std::size_t kExpectedPairs = 1024;
constexpr std::size_t kExpectedContacts = 64;

}  // namespace

TriggerContacts::TriggerContacts() {
  previous_.reserve(kExpectedPairs);
  current_.reserve(kExpectedPairs);
  newlyOverlapping_.reserve(kExpectedContacts);
  began_.reserve(kExpectedContacts);
  dispatching_.reserve(kExpectedContacts);
}

void TriggerContacts::Update(PhysicsScene& scene) {
  current_.clear();
  btBroadphasePairArray& pairs = scene.world().getPairCache()->getOverlappingPairArray();
  // Room for half as many pairs again as the broad phase has now, grown by doubling: a crowd
  // gaining a few pairs takes no memory in the middle of a run.
  const auto room = static_cast<std::size_t>(pairs.size()) * 3 / 2;
  if (current_.capacity() < room) current_.reserve(std::max(room, 2 * current_.capacity()));
  for (int i = 0; i < pairs.size(); ++i) {
    auto* a = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    // A body side stands for the solid colliders of its compound; a collider side for itself.
    auto forEachCollider = [](btCollisionObject* o, auto&& fn) {
      if (ColliderRecord* c = AsCollider(o)) {
        fn(*c);
      } else if (BodyRecord* body = AsBody(o)) {
        for (ColliderRecord* child : body->children) fn(*child);
      }
    };
    forEachCollider(a, [&](ColliderRecord& ca) {
      forEachCollider(b, [&](ColliderRecord& cb) {
        if (ca.isTrigger() || cb.isTrigger()) Consider(scene, ca, cb);
      });
    });
  }
  newlyOverlapping_.clear();
  for (const Pair& pair : current_) {
    if (!pair.overlapping) continue;
    const Pair* before = FindPrevious(pair.key);
    if (before && before->overlapping) continue;
    newlyOverlapping_.push_back(pair);
  }
  // Contacts go out in key order, whatever order the broad phase keeps its pairs in.
  std::sort(newlyOverlapping_.begin(), newlyOverlapping_.end(),
            [](const Pair& x, const Pair& y) { return x.key < y.key; });
  for (const Pair& pair : newlyOverlapping_) began_.push_back({pair.a->collider, pair.b->collider});
  // Pairs absent now have separated (or left the simulation): forgetting them is the exit.
  previous_.swap(current_);
  IndexPrevious();
}

void TriggerContacts::IndexPrevious() {
  // At most half full, so a probe ends soon; grown by doubling, never shrunk.
  std::size_t size = std::max<std::size_t>(previousIndex_.size(), 2 * kExpectedPairs);
  while (size < 2 * previous_.size()) size *= 2;
  previousIndex_.assign(size, 0);
  const std::size_t mask = size - 1;
  for (std::size_t i = 0; i < previous_.size(); ++i) {
    std::size_t slot = SlotOf(previous_[i].key, mask);
    while (previousIndex_[slot] != 0) slot = (slot + 1) & mask;
    previousIndex_[slot] = static_cast<std::uint32_t>(i + 1);
  }
}

void TriggerContacts::Consider(PhysicsScene& scene, ColliderRecord& a, ColliderRecord& b) {
  if (!scene.MayTouch(a, b)) return;
  const bool aFirst = a.serial < b.serial;
  ColliderRecord& first = aFirst ? a : b;
  ColliderRecord& second = aFirst ? b : a;
  Pair pair{KeyOf(a, b), first.version, second.version, false, &first, &second};
  const Pair* before = FindPrevious(pair.key);
  if (before && before->versionA == pair.versionA && before->versionB == pair.versionB) {
    pair.overlapping = before->overlapping;
  } else {
    if (first.owner) scene.PlaceOwnedCollider(first);
    if (second.owner) scene.PlaceOwnedCollider(second);
    pair.overlapping = ShapesOverlap(scene.world(), first.standalone, second.standalone);
  }
  current_.push_back(pair);
}

const TriggerContacts::Pair* TriggerContacts::FindPrevious(std::uint64_t key) const {
  if (previousIndex_.empty()) return nullptr;
  const std::size_t mask = previousIndex_.size() - 1;
  for (std::size_t slot = SlotOf(key, mask); previousIndex_[slot] != 0; slot = (slot + 1) & mask) {
    const Pair& pair = previous_[previousIndex_[slot] - 1];
    if (pair.key == key) return &pair;
  }
  return nullptr;
}

void TriggerContacts::Dispatch() {
  // Handlers may move, destroy or deactivate anything; each contact re-checks both sides.
  dispatching_.swap(began_);
  for (const Contact& contact : dispatching_) {
    Collider* a = contact.a.get();
    Collider* b = contact.b.get();
    if (!a || !b || !a->recordInternal || !b->recordInternal) continue;
    Deliver(*a, *b);
    a = contact.a.get();
    b = contact.b.get();
    if (!a || !b || !a->recordInternal || !b->recordInternal) continue;
    Deliver(*b, *a);
  }
  dispatching_.clear();
}

void TriggerContacts::Deliver(Collider& receiverSide, Collider& other) {
  const Ref<Collider> otherRef(&other);
  receivers_.clear();
  for (const auto& c : receiverSide.gameObject().components()) receivers_.emplace_back(c.get());
  for (const Ref<Component>& ref : receivers_) {
    Component* component = ref.get();
    Collider* target = otherRef.get();
    if (!target || !target->recordInternal) return;
    if (component && component->isActiveAndEnabled()) component->OnTriggerEnter(*target);
  }
}

}  // namespace engine::physics_internal
