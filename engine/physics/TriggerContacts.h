#pragma once
// TriggerContacts: which collider pairs with a trigger overlap, and the contacts that began
// (module-internal). Each step the candidate pairs of the broad phase get an exact shape test;
// a pair whose two colliders have not changed since the last step keeps its last result. Pairs
// that began to overlap are buffered and dispatched after the step.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Component;
}  // namespace engine

namespace engine::physics_internal {

class PhysicsScene;
struct ColliderRecord;

class TriggerContacts {
 public:
  TriggerContacts();
  /// Finds the overlapping trigger pairs now and buffers those that were not overlapping before.
  void Update(PhysicsScene& scene);
  /// Calls OnTriggerEnter for every buffered contact whose colliders are still enabled.
  void Dispatch();

 private:
  struct Pair {
    std::uint64_t key;  ///< both serials, lower first
    std::uint32_t versionA;
    std::uint32_t versionB;
    bool overlapping;
    ColliderRecord* a;  ///< valid only during the Update that made the pair
    ColliderRecord* b;
  };
  struct Contact {
    Ref<Collider> a;
    Ref<Collider> b;
  };

  void Consider(PhysicsScene& scene, ColliderRecord& a, ColliderRecord& b);
  const Pair* FindPrevious(std::uint64_t key) const;
  void IndexPrevious();
  void Deliver(Collider& receiverSide, Collider& other);

  std::vector<Pair> previous_;
  std::vector<std::uint32_t> previousIndex_;  ///< open addressing: 1 + position in previous_, 0 empty
  std::vector<Pair> current_;
  std::vector<Pair> newlyOverlapping_;
  std::vector<Contact> began_;  ///< this step's new contacts, in key order
  std::vector<Contact> dispatching_;
  std::vector<Ref<Component>> receivers_;
};

}  // namespace engine::physics_internal
