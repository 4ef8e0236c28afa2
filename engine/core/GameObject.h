#pragma once
// GameObject: a named node of a scene with a Transform and a list of components.
//
// Objects are owned by the World and belong to a scene; templates (prefabs) belong to no scene,
// never run hooks and are only copied by Instantiate. Create objects with GameObject::Create;
// remove them with Destroy (World.h), which takes effect at the end of the frame.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class World;

class GameObject final : public Object {
 public:
  /// A new active object in the current world's active scene, or under parent (in its scene).
  static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
  /// A new template object: belongs to no scene, runs no hooks, is copied by Instantiate.
  static GameObject& CreateTemplate(std::string name);

  ~GameObject() override;

  const std::string& name() const override { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  /// Layer 0…31; other values are refused with an error.
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  Scene* scene() const { return scene_; }
  World& world() const { return *world_; }
  bool isTemplate() const { return isTemplate_; }

  // [SECTION] Components
  /// Adds a component; on an active object its Awake and OnEnable run before this returns.
  /// Adding a Transform subtype (RectTransform) replaces the object's transform in place.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AddComponentInternal(std::move(component), ComponentType::Of<T>());
    return ref;
  }

  /// The first component of type T (or derived from it), or null.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  /// Depth first, this object first; inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children()) {
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  /// This object first, then up the parents.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent()) {
      if (T* found = t->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Engine-only.
  GameObject(World& world, std::string name, bool isTemplate);
  Component& AddComponentInternal(std::unique_ptr<Component> component, const ComponentType& type);
  void SetSceneInternal(Scene* scene);  ///< for the whole subtree
  void RefreshActiveInternal();         ///< recomputes activeInHierarchy for the subtree, runs hooks
  std::unique_ptr<Component> TakeComponentInternal(Component& component);
  bool destroyedInternal = false;
  std::size_t storageIndexInternal =
      0;  ///< place in the World's object storage  ///< hooks of destruction have run; freed at the end of the flush

 private:
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (Transform* child : transform_->children()) child->gameObject().CollectInChildren(out, includeInactive);
  }

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isTemplate_;
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

template <class Target>
Object* ComponentRegistry::AdaptObject(Object* given) {
  if (dynamic_cast<Target*>(given)) return given;
  if constexpr (std::is_base_of_v<Component, Target>) {
    if (auto* go = dynamic_cast<GameObject*>(given)) return go->GetComponent<Target>();
  }
  return nullptr;
}

}  // namespace engine
