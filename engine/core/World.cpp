/*
 * Runs the frame loop over systems, scenes and game objects, and owns those objects from adoption
 * until they are freed. Step advances the clock, then interleaves the system stages with the
 * component passes: pending starts, updates and late updates. While it runs, disabling a component
 * blanks its list slots and Destroy merely queues, so the walks keep valid indices and pointers.
 * The flush near the end of Step runs the destruction hooks and frees the memory; emptied scenes
 * and blank slots go after it. Components are also listed by dynamic type, and look-ups sort their
 * matches by place in the hierarchy.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <typeinfo>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Worlds nest: each one remembers its predecessor in previous_ and hands this pointer back when it
// ends.
World* gCurrent = nullptr;
}

// The kept-alive scene takes handle 1. This relies on nextSceneHandle_ being declared before
// keptAlive_ in the class, since members initialize in declaration order.
World::World() : keptAlive_(std::make_unique<Scene>("DontDestroyOnLoad", -1, nextSceneHandle_++)), previous_(gCurrent) {
  gCurrent = this;
}

World::~World() {
  // Free objects without hooks: the run is over. Each tree goes children first, so a destructor
  // that reads its transform still finds its parents alive. Storage order says nothing about
  // the hierarchy (destruction swap-removes), so walk the trees.
  std::vector<GameObject*> order;
  order.reserve(objects_.size());
  // Each entry is an object and the index of its next child to visit. An object moves to order
  // once that index reaches its child count, so a root R with children A and B yields A, B, R. The
  // explicit stack keeps deep hierarchies off the call stack.
  std::vector<std::pair<GameObject*, std::size_t>> stack;
  for (const auto& object : objects_) {
    if (object->transform().parent()) continue;
    stack.emplace_back(object.get(), 0);
    while (!stack.empty()) {
      auto& [go, next] = stack.back();
      const std::vector<Transform*>& children = go->transform().children();
      if (next < children.size()) {
        // next refers into the stack, so it must be advanced before emplace_back, which may
        // reallocate and leave go and next dangling.
        GameObject& child = children[next++]->gameObject();
        stack.emplace_back(&child, 0);
      } else {
        order.push_back(go);
        stack.pop_back();
      }
    }
  }
  // reset() leaves a null slot behind, so the storage indices of the objects still to be freed
  // stay right; erasing here would shift them.
  for (GameObject* go : order) objects_[go->storageIndexInternal].reset();
  objects_.clear();
  // A world that is not the current one leaves gCurrent alone. Otherwise the previous world
  // becomes current again, so it must still be alive: end worlds in reverse order of creation.
  if (gCurrent == this) gCurrent = previous_;
}

World& World::current() {
  // The assert vanishes in builds with NDEBUG, so code that may run without a world must ask
  // hasCurrent() first.
  assert(gCurrent && "no current World");
  return *gCurrent;
}

bool World::hasCurrent() { return gCurrent != nullptr; }

namespace {

// Adds the time since the last mark to a stage; does nothing when the frame is not timed.
class StageTimer {
 public:
  StageTimer(bool on, FrameStageTimes& times) : on_(on), times_(times) {
    if (on_) start_ = last_ = std::chrono::steady_clock::now();
  }
  void Mark(FrameStage stage) {
    if (!on_) return;
    const auto now = std::chrono::steady_clock::now();
    // Adds rather than assigns, because Step marks Components three times: 2 ms of updates, 1 ms
    // of late updates and 0.5 ms of clean-up read as 3.5 ms. Step clears the times first for the
    // same reason.
    times_[stage] += std::chrono::duration<double>(now - last_).count();
    last_ = now;
  }
  ~StageTimer() {
    // The total ends at the last Mark, so it covers just the time that was charged to some stage.
    if (on_) times_.total = std::chrono::duration<double>(last_ - start_).count();
  }

 private:
  bool on_;
  FrameStageTimes& times_;
  std::chrono::steady_clock::time_point start_{};
  std::chrono::steady_clock::time_point last_{};
};

}  // namespace

void World::Step(double realDelta) {
  inFrame_ = true;
  if (timingStages_) lastFrameTimes_ = {};
  StageTimer timer(timingStages_, lastFrameTimes_);
  clock_.Advance(realDelta);
  RunStage(&WorldSystem::Input);
  timer.Mark(FrameStage::Input);
  RunStage(&WorldSystem::Physics);
  timer.Mark(FrameStage::Physics);
  // Starts run before updates, so a component enabled before this point gets Start and its first
  // Update in the same frame. One first enabled during the updates waits for the next Step.
  RunPendingStarts();
  RunUpdates(updates_, false);
  timer.Mark(FrameStage::Components);
  RunStage(&WorldSystem::Tasks);
  timer.Mark(FrameStage::Tasks);
  RunStage(&WorldSystem::Tweens);
  timer.Mark(FrameStage::Tweens);
  RunUpdates(lateUpdates_, true);
  timer.Mark(FrameStage::Components);
  RunStage(&WorldSystem::Render);
  timer.Mark(FrameStage::Render);
  // The order matters: a scene can leave only once the flush has removed its roots, and the
  // destruction hooks blank update slots that CompactUpdateLists then closes up.
  FlushDestroyed();
  RemoveUnloadedScenes();
  CompactUpdateLists();
  RunStage(&WorldSystem::EndOfFrame);
  timer.Mark(FrameStage::Components);
  inFrame_ = false;
}

void World::RunStage(void (WorldSystem::*stage)()) {
  // By index: a stage hook may add a system (a service made on first use); it joins this stage.
  for (std::size_t i = 0; i < systems_.size(); ++i) (systems_[i].get()->*stage)();
}

// [SECTION] Scenes

Scene& World::CreateScene(std::string name, int buildIndex) {
  // Scenes are held by pointer, so references handed out earlier survive the list growing.
  scenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex, nextSceneHandle_++));
  Scene& scene = *scenes_.back();
  if (!activeScene_) activeScene_ = &scene;
  return scene;
}

Scene& World::activeScene() {
  if (!activeScene_) CreateScene("Untitled");
  return *activeScene_;
}

void World::SetActiveScene(Scene& scene) {
  if (!scene.isLoaded() || &scene == keptAlive_.get()) {
    Log::Error("Only a loaded scene can be made active: " + scene.name());
    return;
  }
  activeScene_ = &scene;
}

void World::UnloadScene(Scene& scene) {
  if (&scene == keptAlive_.get() || !scene.isLoaded()) return;
  // Cleared first, so a second call returns early and the search for a new active scene below
  // skips this one.
  scene.SetLoadedInternal(false);
  // Destroy only queues, so the root list does not change under this loop. If no loaded scene
  // remains, activeScene_ stays null and the next activeScene() call makes an "Untitled" one.
  for (GameObject* root : scene.rootObjects()) Destroy(*root);
  if (activeScene_ == &scene) {
    activeScene_ = nullptr;
    for (const auto& s : scenes_) {
      if (s->isLoaded()) {
        activeScene_ = s.get();
        break;
      }
    }
  }
}

void World::DontDestroyOnLoad(GameObject& object) {
  if (object.isTemplate()) return;
  // The whole tree moves, whichever of its objects was passed in; a child is not split from its
  // parent.
  GameObject& root = object.transform().root().gameObject();
  if (root.scene() == keptAlive_.get()) return;
  if (root.scene()) root.scene()->RemoveRootInternal(root);
  root.SetSceneInternal(keptAlive_.get());
  keptAlive_->AddRootInternal(root);
}

Scene* World::FindScene(int handle) const {
  for (const auto& s : scenes_) {
    if (s->handle() == handle) return s.get();
  }
  return keptAlive_->handle() == handle ? keptAlive_.get() : nullptr;
}

void World::RemoveUnloadedScenes() {
  // An unloaded scene stays listed while it still has roots, because those objects refer to it
  // until they are freed.
  std::erase_if(scenes_, [](const std::unique_ptr<Scene>& s) { return !s->isLoaded() && s->rootCount() == 0; });
}

// [SECTION] Objects

GameObject& World::AdoptObjectInternal(std::unique_ptr<GameObject> object) {
  // Keeps the rule that objects_[i]->storageIndexInternal == i, which FreeObject and the
  // destructor use to find an object's slot without a search.
  object->storageIndexInternal = objects_.size();
  objects_.push_back(std::move(object));
  return *objects_.back();
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
  GameObject& go = AdoptObjectInternal(std::make_unique<GameObject>(*this, std::move(name), false));
  if (parent && !parent->gameObject().isTemplate()) {
    go.SetSceneInternal(parent->gameObject().scene());
    // With false, the new object keeps its local placement and so starts at the parent's origin
    // instead of the world's.
    go.transform().SetParent(parent, false);
  } else {
    if (parent) Log::Error("A scene object cannot be created under a template; made it a root", parent);
    Scene& scene = activeScene();
    go.SetSceneInternal(&scene);
    scene.AddRootInternal(go);
    go.RefreshActiveInternal();
  }
  return go;
}

GameObject& World::CreateTemplate(std::string name) {
  // A template gets no scene and joins no root list, so ForEachObject does not reach it as a root
  // and IsFindable turns it down.
  return AdoptObjectInternal(std::make_unique<GameObject>(*this, std::move(name), true));
}

void World::Destroy(GameObject& object) {
  if (object.destroyRequested()) return;
  // The flag keeps an object from being queued twice. The object stays usable until FlushDestroyed
  // reaches it.
  object.MarkDestroyRequestedInternal();
  destroyObjects_.emplace_back(&object);
}

void World::Destroy(Component& component) {
  if (component.type().isTransform) {
    Log::Error("A transform cannot be destroyed on its own; destroy its game object", &component);
    return;
  }
  if (component.destroyRequested()) return;
  component.MarkDestroyRequestedInternal();
  destroyComponents_.emplace_back(&component);
}

// [SECTION] Components by type

void World::ListComponentInternal(Component& c) {
  // typeid gives the dynamic type only once construction is complete; called from a base
  // constructor, this would file the component under the base type.
  std::vector<Component*>& list = byType_[std::type_index(typeid(c))];
  c.typeListInternal = &list;  // a map's values stay where they are as it grows
  c.typeSlotInternal = list.size();
  list.push_back(&c);
}

void World::ForgetComponentInternal(Component& c) {
  std::vector<Component*>* list = c.typeListInternal;
  if (!list) return;
  // Swap-remove in constant time: the last entry fills the gap and learns its new slot. Forgetting
  // A in [A, B, C] leaves [C, B] with C at slot 0. When c is itself last, the assignments change
  // nothing and pop_back removes it. List order therefore means nothing, and look-ups must sort.
  Component* last = list->back();
  (*list)[c.typeSlotInternal] = last;
  last->typeSlotInternal = c.typeSlotInternal;
  list->pop_back();
  c.typeListInternal = nullptr;
}

bool World::IsFindable(const Component& c, bool includeInactive) {
  const GameObject& go = c.gameObject();
  // Requiring a scene here also protects SortInHierarchyOrder, which dereferences the scene of
  // each match's root.
  if (go.isTemplate() || !go.scene()) return false;
  return includeInactive || go.activeInHierarchy();
}

void World::SortInHierarchyOrder(std::vector<Component*>& found, bool firstOnly) const {
  if (found.size() < 2) return;
  // Each component's place as a path: scene, then the sibling index of every object from the
  // root down (each + 1), then 0 and the component's index, so an object's components come
  // before its children. The paths lie one after another in one list kept between calls.
  std::vector<std::size_t>& paths = pathScratch_;
  paths.clear();
  // Builds the path from the component upwards, then reverses it. Component 1 on the second child
  // of root 0 in scene 2 pushes 1, 0, 2, 0, 2 and becomes 2, 0, 2, 0, 1. Component 0 of that root
  // is 2, 0, 0, 0 and sorts first, as 0 is below any child's index + 1. The root's own index needs
  // no + 1, since every path has one there.
  auto place = [this, &paths](Component& c) {
    const std::size_t begin = paths.size();
    const GameObject& go = c.gameObject();
    const auto& components = go.components();
    paths.push_back(static_cast<std::size_t>(
        std::find_if(components.begin(), components.end(), [&](const auto& p) { return p.get() == &c; }) -
        components.begin()));
    paths.push_back(0);
    const Transform* t = &go.transform();
    for (; t->parent(); t = t->parent()) {
      const auto& siblings = t->parent()->children();
      paths.push_back(static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), t) - siblings.begin()) + 1);
    }
    const Scene* scene = t->gameObject().scene();
    const auto& roots = scene->rootObjects();
    paths.push_back(static_cast<std::size_t>(std::find(roots.begin(), roots.end(), &t->gameObject()) - roots.begin()));
    std::size_t sceneOrder = scenes_.size();  // the kept-alive scene comes last
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
      if (scenes_[i].get() == scene) sceneOrder = i;
    }
    paths.push_back(sceneOrder);
    std::reverse(paths.begin() + static_cast<std::ptrdiff_t>(begin), paths.end());
    // Stores offsets, not iterators, because paths may reallocate while later components are
    // placed.
    return PlacedComponent{begin, paths.size(), &c};
  };
  std::vector<PlacedComponent>& placed = placedScratch_;
  placed.clear();
  for (Component* c : found) placed.push_back(place(*c));
  auto before = [&paths](const PlacedComponent& a, const PlacedComponent& b) {
    const auto at = [&paths](std::size_t i) { return paths.begin() + static_cast<std::ptrdiff_t>(i); };
    return std::lexicographical_compare(at(a.pathBegin), at(a.pathEnd), at(b.pathBegin), at(b.pathEnd));
  };
  if (firstOnly) {
    // Finding the smallest path takes one pass, where a full sort would order matches that are
    // then dropped.
    found.assign(1, std::min_element(placed.begin(), placed.end(), before)->component);
    return;
  }
  std::sort(placed.begin(), placed.end(), before);
  for (std::size_t i = 0; i < placed.size(); ++i) found[i] = placed[i].component;
}

// [SECTION] Lifecycle bookkeeping

void World::ComponentEnabledInternal(Component& c) {
  if (!c.startCalledInternal) {
    // The pending flag survives a disable, so switching a component off and on before the starts
    // run does not queue it twice.
    if (!c.startPendingInternal) {
      c.startPendingInternal = true;
      pendingStarts_.emplace_back(&c);
    }
    return;
  }
  const ComponentType& type = c.type();
  // A negative slot means the component is not in the list, so repeated calls add it only once.
  if (type.hasUpdate && c.updateSlotInternal < 0) {
    c.updateSlotInternal = static_cast<int>(updates_.size());
    updates_.push_back(&c);
  }
  if (type.hasLateUpdate && c.lateUpdateSlotInternal < 0) {
    c.lateUpdateSlotInternal = static_cast<int>(lateUpdates_.size());
    lateUpdates_.push_back(&c);
  }
}

void World::ComponentDisabledInternal(Component& c) {
  // Slots are cleared now and compacted at the end of the frame, so walks stay valid.
  if (c.updateSlotInternal >= 0) {
    updates_[static_cast<std::size_t>(c.updateSlotInternal)] = nullptr;
    c.updateSlotInternal = -1;
    updateListsDirty_ = true;
  }
  if (c.lateUpdateSlotInternal >= 0) {
    lateUpdates_[static_cast<std::size_t>(c.lateUpdateSlotInternal)] = nullptr;
    c.lateUpdateSlotInternal = -1;
    updateListsDirty_ = true;
  }
}

void World::RunPendingStarts() {
  // Starts may enable further components; they start in this same pass.
  // The two lists trade places, so both keep their memory.
  std::vector<Ref<Component>>& batch = startBatch_;
  while (!pendingStarts_.empty()) {
    batch.clear();
    batch.swap(pendingStarts_);
    for (const Ref<Component>& ref : batch) {
      Component* c = ref.get();
      if (!c) continue;
      c->startPendingInternal = false;
      // A component disabled while waiting is skipped without being marked started; enabling it
      // later queues it again.
      if (c->startCalledInternal || !c->enableCalledInternal) continue;
      c->startCalledInternal = true;
      ++startedCount_;
      c->Start();
      // Joins the update lists only if Start left the component enabled. If Start already caused
      // it to be listed, the slot checks make this call harmless.
      if (c->enableCalledInternal) ComponentEnabledInternal(*c);
    }
  }
  batch.clear();
}

void World::RunUpdates(std::vector<Component*>& list, bool late) {
  // Components added during the walk wait for the next frame.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Read by index because an Update may append to the list and reallocate it. A null is a
    // component disabled since the last compaction.
    Component* c = list[i];
    if (!c) continue;
    if (late) {
      c->LateUpdate();
    } else {
      c->Update();
    }
  }
}

void World::CompactUpdateLists() {
  if (!updateListsDirty_) return;
  updateListsDirty_ = false;
  auto compact = [](std::vector<Component*>& list, int Component::*slot) {
    // Keeps the relative order, then rewrites the slots: [A, null, C] becomes [A, C] and C moves
    // from slot 2 to 1. Stale slots would make a later disable blank the wrong component.
    std::erase(list, nullptr);
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->*slot = static_cast<int>(i);
  };
  compact(updates_, &Component::updateSlotInternal);
  compact(lateUpdates_, &Component::lateUpdateSlotInternal);
}

// [SECTION] Destruction

void World::DestroyTreeHooks(GameObject& object, std::vector<GameObject*>& toFree) {
  // An object queued both by itself and through its parent gets its hooks once and enters toFree
  // once.
  if (object.destroyedInternal) return;
  // The children as they are now (hooks may re-parent), on one list shared down the tree: each
  // level adds its own after its parent's and takes them off again.
  const std::size_t first = childScratch_.size();
  childScratch_.insert(childScratch_.end(), object.transform().children().begin(), object.transform().children().end());
  const std::size_t last = childScratch_.size();
  // Recursing before the object adds itself puts children ahead of parents in toFree. The index
  // loop matters, as deeper levels may reallocate childScratch_.
  for (std::size_t i = first; i < last; ++i) DestroyTreeHooks(childScratch_[i]->gameObject(), toFree);
  childScratch_.resize(first);
  object.destroyedInternal = true;
  // Every component is disabled before the next loop sends the first OnDestroy. Sizes are read
  // afresh each round, so a hook that adds a component does not break the walk.
  for (std::size_t i = 0; i < object.components().size(); ++i) {
    Component& c = *object.components()[i];
    if (c.enableCalledInternal) {
      c.enableCalledInternal = false;
      ComponentDisabledInternal(c);
      c.OnDisable();
    }
  }
  for (std::size_t i = 0; i < object.components().size(); ++i) {
    Component& c = *object.components()[i];
    if (c.awakeCalledInternal) c.OnDestroy();
  }
  if (object.activeInHierarchy()) onObjectDeactivated.Invoke(object);
  toFree.push_back(&object);
}

void World::FreeObject(GameObject& object) {
  object.transform().DetachInternal();
  for (Transform* child : object.transform().children()) {
    // Children are freed before parents; anything left here was re-parented away meanwhile.
    child->DetachInternal();
  }
  const std::size_t index = object.storageIndexInternal;
  // The last object takes the freed slot: with five objects, freeing index 1 moves the one at 4 to
  // 1. Its index is corrected before pop_back releases the object being freed.
  std::swap(objects_[index], objects_.back());
  objects_[index]->storageIndexInternal = index;
  objects_.pop_back();
}

void World::FlushDestroyed() {
  // Destruction hooks may queue more destruction; keep going until both queues are empty.
  while (destroyObjectsNext_ < destroyObjects_.size() || destroyComponentsNext_ < destroyComponents_.size()) {
    while (destroyComponentsNext_ < destroyComponents_.size()) {
      Component* c = destroyComponents_[destroyComponentsNext_++].get();
      // Null when the component is already freed. If its object was destroyed, DestroyTreeHooks
      // has already run its hooks, and running them again here would repeat them.
      if (!c || c->gameObject().destroyedInternal) continue;
      if (c->enableCalledInternal) {
        c->enableCalledInternal = false;
        ComponentDisabledInternal(*c);
        c->OnDisable();
      }
      if (c->awakeCalledInternal) c->OnDestroy();
      c->gameObject().TakeComponentInternal(*c);  // frees it
    }
    std::vector<GameObject*>& toFree = freeScratch_;
    toFree.clear();
    while (destroyObjectsNext_ < destroyObjects_.size()) {
      // The next index advances before any hook runs, and the pointer is copied out, so hooks may
      // append to the queue. Objects they add are taken by this same loop.
      GameObject* go = destroyObjects_[destroyObjectsNext_++].get();
      if (go) DestroyTreeHooks(*go, toFree);
    }
    // Freed only after the hooks of all trees in this batch have run, so a hook can still reach
    // other objects destroyed along with its own.
    for (GameObject* go : toFree) FreeObject(*go);
  }
  destroyObjects_.clear();
  destroyObjectsNext_ = 0;
  destroyComponents_.clear();
  destroyComponentsNext_ = 0;
}

// These act on the current world, which need not be the one that owns the object when several
// worlds exist.
void Destroy(GameObject& object) { World::current().Destroy(object); }
void Destroy(Component& component) { World::current().Destroy(component); }
void DontDestroyOnLoad(GameObject& object) { World::current().DontDestroyOnLoad(object); }

}  // namespace engine
