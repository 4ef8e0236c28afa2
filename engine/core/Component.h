#pragma once
// Component: a piece of behaviour or data on a game object.
//
// [SECTION] Lifecycle
// Hooks are public so the engine can tell at compile time which ones a type overrides; only the
// engine calls them.
//   Awake      once, when the component is created on an active object, or when its object is
//              first active in the hierarchy. Within a tree, parents before children; within an
//              object, in component order.
//   OnEnable   after Awake, and whenever the component becomes enabled on an active object.
//   Start      once, before the component's first Update, at the "pending starts" point of the
//              frame. A component created during a frame's Update starts on the next frame.
//   Update     every frame while enabled and active.
//   LateUpdate every frame after all Updates, resumed tasks and tweens.
//   OnDisable  when the component is disabled, its object leaves the active hierarchy, or before
//              OnDestroy.
//   OnDestroy  once, when the object or the component is destroyed, if Awake had run.
//   OnValidate once after the component's configuration was loaded from content.
//
// [SECTION] The frame (World::Step), always in this order
//   1. time advances (Time)
//   2. input events and UI pointer dispatch        (systems: Input stage)
//   3. physics step and trigger events             (systems: Physics stage)
//   4. pending Starts
//   5. Update
//   6. resumed tasks                                (systems: Tasks stage)
//   7. tweens                                       (systems: Tweens stage)
//   8. LateUpdate
//   9. render                                       (systems: Render stage)
//  10. deferred destruction: OnDisable, OnDestroy, children first; memory is freed here
//  11. end of frame: completion of scene loads, persisting preferences (systems: EndOfFrame)
// Only components whose type overrides Update (LateUpdate) are visited in step 5 (8).
//
// [SECTION] Lifetime
// A component is owned by its game object. Destroy() queues it; it stays usable until step 10.
// Hold other objects through Ref<T>, which reads as null once they are gone.

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Field.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct ComponentType;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const override;
  const ComponentType& type() const { return *type_; }

  /// Disabled components get no per-frame hooks. Transforms are always enabled.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;

  // Lifecycle hooks; see the section above.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnValidate() {}
  /// A collider began to overlap a trigger volume of this object (or this object's collider
  /// began to overlap another object's trigger volume).
  virtual void OnTriggerEnter(Collider& /*other*/) {}

  /// The configuration fields of the type, by their names in content files.
  virtual void Fields(FieldVisitor&) {}

  // Engine-only state, managed by GameObject and World.
  void AttachInternal(GameObject& owner, const ComponentType& type) {
    gameObject_ = &owner;
    type_ = &type;
  }
  bool awakeCalledInternal = false;
  bool startCalledInternal = false;
  bool enableCalledInternal = false;  ///< OnEnable ran and OnDisable has not yet
  bool startPendingInternal = false;
  int updateSlotInternal = -1;
  int lateUpdateSlotInternal = -1;
  /// The id content gave the component in the file it was made from ("" for none); copies keep
  /// it, so a template instance can address one of several components of a type.
  std::string contentIdInternal;
  std::vector<Component*>* typeListInternal = nullptr;  ///< the world's list of its exact type
  std::size_t typeSlotInternal = 0;

 protected:
  Component() = default;

 private:
  GameObject* gameObject_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
};

}  // namespace engine
