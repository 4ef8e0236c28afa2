/*
 * Copies an object tree in two passes and then places the copy. CopyTree first makes each object
 * and component, noting original and copy in a TreeMap and a list of pairs;
 * CopyTreeDetachedInternal then copies the fields, with the map redirecting references. Up to that
 * point the copy belongs to no scene, so its name and position can still be changed before
 * PlaceDetachedInternal runs the hooks. Both Instantiate functions follow that order.
 */
#include "engine/scene/Instantiate.h"

#include <unordered_map>

#include "engine/core/World.h"

namespace engine {
namespace {

class TreeMap final : public CloneMap {
 public:
  // An object outside the tree comes back unchanged, which keeps outside references as they are
  // and also tells the second pass that a component has no copy.
  Object* Map(Object* original) const override {
    auto it = copies.find(original);
    return it == copies.end() ? original : it->second;
  }
  std::unordered_map<Object*, Object*> copies;
};

struct Pair {
  const GameObject* original;
  GameObject* copy;
};

// Makes the copy of one object and its subtree, hooks not yet run (the copy is not in a scene).
GameObject& CopyTree(World& world, const GameObject& original, bool asTemplate, TreeMap& map,
                     std::vector<Pair>& pairs) {
  GameObject& copy = world.AdoptObjectInternal(std::make_unique<GameObject>(world, original.name(), asTemplate));
  copy.SetTag(original.tag());
  copy.SetLayer(original.layer());
  copy.SetActive(original.activeSelf());
  map.copies[const_cast<GameObject*>(&original)] = &copy;
  pairs.push_back({&original, &copy});

  for (const auto& component : original.components()) {
    const ComponentType& type = component->type();
    Component* made;
    // A new GameObject already has a plain Transform, so that one is reused; a transform of
    // another type is created like other components.
    if (component.get() == &original.transform() && type.cppType == typeid(Transform)) {
      made = &copy.transform();
    } else if (!type.create) {
      // The skipped component stays out of the map, so the second pass passes over it too.
      Log::Error("Cannot copy a component of type " + type.name + ": it has no default constructor", &original);
      continue;
    } else {
      made = &copy.AddComponentInternal(type.create(), type);
    }
    map.copies[component.get()] = made;
  }
  // Runs after the components, when copy.transform() has its final type; false keeps the child's
  // local values.
  for (Transform* child : original.transform().children()) {
    GameObject& childCopy = CopyTree(world, child->gameObject(), asTemplate, map, pairs);
    childCopy.transform().SetParent(&copy.transform(), false);
  }
  return copy;
}

}  // namespace

GameObject& CopyTreeDetachedInternal(const GameObject& original, bool asTemplate) {
  World& world = original.world();
  TreeMap map;
  std::vector<Pair> pairs;
  GameObject& root = CopyTree(world, original, asTemplate, map, pairs);

  // Fields are copied once every copy exists, so references inside the tree can be remapped.
  for (const Pair& pair : pairs) {
    for (const auto& component : pair.original->components()) {
      Object* mapped = map.Map(component.get());
      if (mapped == component.get()) continue;  // not copied
      auto& made = static_cast<Component&>(*mapped);
      component->type().copyFields(made, *component, map);
      made.SetEnabled(component->enabled());
      // Lets FindByContentId in the object builder find the component in a copy as well.
      made.contentIdInternal = component->contentIdInternal;
    }
  }
  return root;
}

void PlaceDetachedInternal(GameObject& root, Transform* parent, bool worldPositionStays) {
  if (parent && parent->gameObject().isTemplate()) {
    Log::Error("Cannot place a scene object under a template; it is made a root", parent);
    parent = nullptr;
  }
  if (parent) {
    root.transform().SetParent(parent, worldPositionStays);
    return;
  }
  Scene& scene = root.world().activeScene();
  root.SetSceneInternal(&scene);
  scene.AddRootInternal(root);
  root.RefreshActiveInternal();
}

void PlaceDetachedInternal(GameObject& root, Scene& scene) {
  root.SetSceneInternal(&scene);
  scene.AddRootInternal(root);
  root.RefreshActiveInternal();
}

GameObject& Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  GameObject& root = CopyTreeDetachedInternal(original);
  // Renamed before placing, so the hooks already see "Crate(Clone)" for a "Crate".
  root.SetName(original.name() + "(Clone)");
  PlaceDetachedInternal(root, parent, worldPositionStays);
  return root;
}

GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
  GameObject& root = CopyTreeDetachedInternal(original);
  root.SetName(original.name() + "(Clone)");
  // Placed before its hooks run, as if it had been made there.
  const bool underParent = parent && !parent->gameObject().isTemplate();
  Transform& t = root.transform();
  // Position and rotation are given in world space. Under an unrotated, unscaled parent at (10, 0,
  // 0), position (12, 0, 0) becomes local (2, 0, 0). A template parent is refused when placing, so
  // the values are then used as they are.
  t.SetLocalPosition(underParent ? parent->InverseTransformPoint(position) : position);
  t.SetLocalRotation(underParent ? glm::inverse(parent->rotation()) * rotation : rotation);
  PlaceDetachedInternal(root, parent, false);
  return root;
}

}  // namespace engine
