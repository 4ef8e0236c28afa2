#pragma once
// World: everything that lives in one run of the engine: objects, scenes, the frame clock, the
// engine's systems (input, physics, tasks, tweens, rendering...) and the frame loop.
//
// One world is current at a time (the static helpers such as Time, Destroy and the Find
// functions use it). Tests make one per test; the app makes one for the run.
// The order of a frame is written down in Component.h.

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FrameStages.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

/// An engine service that takes part in the frame. Each stage hook runs once per frame, in the
/// order the systems were added.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void Input() {}
  virtual void Physics() {}
  virtual void Tasks() {}
  virtual void Tweens() {}
  virtual void Render() {}
  virtual void EndOfFrame() {}
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The current world; there must be one.
  static World& current();
  static bool hasCurrent();

  /// Runs one frame that took realDelta seconds of real time.
  void Step(double realDelta);

  /// While on, each frame notes how long its stages took (see lastFrameTimes()).
  void SetTimingStages(bool on) { timingStages_ = on; }
  /// The stage times of the last frame run with timing on.
  const FrameStageTimes& lastFrameTimes() const { return lastFrameTimes_; }

  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  /// True while Step runs; between frames, work requested belongs to the next frame.
  bool isInFrame() const { return inFrame_; }
  int targetFrameRate = -1;

  // [SECTION] Systems
  template <class S, class... Args>
  S& AddSystem(Args&&... args) {
    auto system = std::make_unique<S>(std::forward<Args>(args)...);
    S& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
  }
  /// The first system of type S, or null.
  template <class S>
  S* GetSystem() const {
    for (const auto& s : systems_) {
      if (auto* found = dynamic_cast<S*>(s.get())) return found;
    }
    return nullptr;
  }

  // [SECTION] Scenes
  /// A new, loaded, empty scene at the end of the loaded list. The first one becomes active.
  Scene& CreateScene(std::string name, int buildIndex = -1);
  /// Loaded scenes in loading order (the kept-alive scene is not among them).
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  /// The scene new objects go to; one is made ("Untitled") when there is none.
  Scene& activeScene();
  void SetActiveScene(Scene& scene);
  /// Queues every root of the scene for destruction; the scene leaves the list at the end of
  /// the frame. If it was active, the first remaining scene becomes active.
  void UnloadScene(Scene& scene);
  /// Moves a root object (or the root of its tree) to the scene that outlives every unload.
  void DontDestroyOnLoad(GameObject& object);
  Scene& keptAliveScene() { return *keptAlive_; }
  Scene* FindScene(int handle) const;

  /// Components started so far (their Start has run): a frame that started none brought
  /// nothing new into play.
  std::int64_t startedCount() const { return startedCount_; }

  // [SECTION] Objects
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  GameObject& CreateTemplate(std::string name);
  /// Queues destruction for the end of the frame; twice is harmless.
  void Destroy(GameObject& object);
  void Destroy(Component& component);

  /// Calls fn for every object of the loaded scenes (and the kept-alive scene), depth first.
  template <class Fn>
  void ForEachObject(Fn&& fn, bool includeInactive) const {
    auto walk = [&](auto& self, GameObject& go) -> void {
      if (!includeInactive && !go.activeInHierarchy()) return;
      fn(go);
      for (Transform* child : go.transform().children()) self(self, child->gameObject());
    };
    for (const auto& scene : scenes_) {
      for (GameObject* root : scene->rootObjects()) walk(walk, *root);
    }
    for (GameObject* root : keptAlive_->rootObjects()) walk(walk, *root);
  }

  /// Raised for each object that leaves the active hierarchy (deactivated or destroyed); timed
  /// tasks end on it.
  Event<GameObject&> onObjectDeactivated;

  // Engine-only: lifecycle bookkeeping called by GameObject and Component.
  void ComponentEnabledInternal(Component& c);
  void ComponentDisabledInternal(Component& c);
  GameObject& AdoptObjectInternal(std::unique_ptr<GameObject> object);
  void ListComponentInternal(Component& c);
  void ForgetComponentInternal(Component& c);

  /// Components of scene objects whose type converts to T, in hierarchy order (ForEachObject's);
  /// with firstOnly, at most the first of them. The cost follows the matches, not the level.
  /// Into out, replacing what it held: a caller that keeps its list takes no memory per call.
  template <class T>
  void FindComponentsOfType(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    CollectOfType<T>(includeInactive);
    SortInHierarchyOrder(foundScratch_, firstOnly);
    out.clear();
    out.reserve(foundScratch_.size());
    for (Component* c : foundScratch_) out.push_back(dynamic_cast<T*>(c));
  }
  template <class T>
  std::vector<T*> FindComponentsOfType(bool includeInactive, bool firstOnly) const {
    std::vector<T*> out;
    FindComponentsOfType(out, includeInactive, firstOnly);
    return out;
  }
  template <class T>
  T* FindComponentOfType(bool includeInactive) const {
    CollectOfType<T>(includeInactive);
    SortInHierarchyOrder(foundScratch_, true);
    return foundScratch_.empty() ? nullptr : dynamic_cast<T*>(foundScratch_.front());
  }

 private:
  /// The findable components whose type converts to T, into foundScratch_, unordered.
  template <class T>
  void CollectOfType(bool includeInactive) const {
    foundScratch_.clear();
    for (const auto& entry : byType_) {
      const std::vector<Component*>& list = entry.second;
      // One cast per type: every component of a list has the same dynamic type.
      if (list.empty() || !dynamic_cast<T*>(list.front())) continue;
      for (Component* c : list) {
        if (IsFindable(*c, includeInactive)) foundScratch_.push_back(c);
      }
    }
  }
  void RunStage(void (WorldSystem::*stage)());
  void RunPendingStarts();
  void RunUpdates(std::vector<Component*>& list, bool late);
  void CompactUpdateLists();
  void FlushDestroyed();
  void DestroyTreeHooks(GameObject& object, std::vector<GameObject*>& toFree);
  void FreeObject(GameObject& object);
  void RemoveUnloadedScenes();
  static bool IsFindable(const Component& c, bool includeInactive);
  void SortInHierarchyOrder(std::vector<Component*>& found, bool firstOnly) const;

  Clock clock_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  int nextSceneHandle_ = 1;
  std::unique_ptr<Scene> keptAlive_;
  Scene* activeScene_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<Component>> startBatch_;
  std::int64_t startedCount_ = 0;
  std::vector<Component*> updates_;
  std::vector<Component*> lateUpdates_;
  bool updateListsDirty_ = false;
  // Destruction queues, read from the front (next index) and emptied once all is done: lists
  // keep their memory, where a deque would take and give back blocks as it goes.
  std::vector<Ref<GameObject>> destroyObjects_;
  std::size_t destroyObjectsNext_ = 0;
  std::vector<Ref<Component>> destroyComponents_;
  std::size_t destroyComponentsNext_ = 0;
  std::unordered_map<std::type_index, std::vector<Component*>> byType_;
  // Kept from one look-up to the next, so looking things up takes no memory once warm.
  struct PlacedComponent {
    std::size_t pathBegin;
    std::size_t pathEnd;
    Component* component;
  };
  std::vector<Transform*> childScratch_;
  std::vector<GameObject*> freeScratch_;
  mutable std::vector<Component*> foundScratch_;
  mutable std::vector<std::size_t> pathScratch_;
  mutable std::vector<PlacedComponent> placedScratch_;
  World* previous_ = nullptr;
  bool inFrame_ = false;
  bool timingStages_ = false;
  FrameStageTimes lastFrameTimes_;
};

/// Destroy in the current world, at the end of the frame.
void Destroy(GameObject& object);
void Destroy(Component& component);
void DontDestroyOnLoad(GameObject& object);

/// Every component of type T on active objects of the loaded scenes, in hierarchy order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return World::current().FindComponentsOfType<T>(includeInactive, false);
}

/// Into out, replacing what it held: a list kept by the caller takes no memory once warm.
template <class T>
void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) {
  World::current().FindComponentsOfType<T>(out, includeInactive, false);
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return World::current().FindComponentOfType<T>(includeInactive);
}

}  // namespace engine
