#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

GameObject& GameObject::Create(std::string name, Transform* parent) {
  return World::current().CreateObject(std::move(name), parent);
}

GameObject& GameObject::CreateTemplate(std::string name) { return World::current().CreateTemplate(std::move(name)); }

GameObject::GameObject(World& world, std::string name, bool isTemplate)
    : world_(&world), name_(std::move(name)), isTemplate_(isTemplate) {
  auto transform = std::make_unique<Transform>();
  transform->AttachInternal(*this, ComponentType::Of<Transform>());
  transform_ = transform.get();
  components_.push_back(std::move(transform));
  world_->ListComponentInternal(*transform_);
}

GameObject::~GameObject() {
  // Components go first, in reverse order, so the transform outlives them.
  while (!components_.empty()) components_.pop_back();
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("Layer " + std::to_string(layer) + " is outside 0…31; keeping " + std::to_string(layer_), this);
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInternal();
}

Component& GameObject::AddComponentInternal(std::unique_ptr<Component> component, const ComponentType& type) {
  component->AttachInternal(*this, type);
  Component& added = *component;
  world_->ListComponentInternal(added);
  if (type.isTransform) {
    // A RectTransform takes the place of the plain transform, keeping placement and hierarchy.
    auto* replacement = static_cast<Transform*>(component.get());
    replacement->AdoptHierarchyInternal(*transform_);
    components_.front() = std::move(component);
    transform_ = replacement;
    return added;
  }
  components_.push_back(std::move(component));
  if (!isTemplate_ && activeInHierarchy_) {
    added.awakeCalledInternal = true;
    added.Awake();
    if (added.enabled() && !added.enableCalledInternal && activeInHierarchy_) {
      added.enableCalledInternal = true;
      added.OnEnable();
      if (added.enableCalledInternal) world_->ComponentEnabledInternal(added);
    }
  }
  return added;
}

std::unique_ptr<Component> GameObject::TakeComponentInternal(Component& component) {
  auto it = std::find_if(components_.begin(), components_.end(), [&](const auto& c) { return c.get() == &component; });
  if (it == components_.end()) return nullptr;
  std::unique_ptr<Component> taken = std::move(*it);
  components_.erase(it);
  return taken;
}

void GameObject::SetSceneInternal(Scene* scene) {
  scene_ = scene;
  for (Transform* child : transform_->children()) child->gameObject().SetSceneInternal(scene);
}

void GameObject::RefreshActiveInternal() {
  const Transform* parent = transform_->parent();
  const bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : true;
  // Objects in no scene (templates, copies still being built) never run hooks.
  const bool nowActive = scene_ && !isTemplate_ && !destroyedInternal && activeSelf_ && parentActive;
  if (nowActive == activeInHierarchy_) return;
  activeInHierarchy_ = nowActive;

  // Hooks may add components or change the hierarchy: walk by index and re-check each time.
  if (nowActive) {
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
      Component& c = *components_[i];
      if (!c.awakeCalledInternal) {
        c.awakeCalledInternal = true;
        c.Awake();
      }
      if (activeInHierarchy_ && c.enabled() && !c.enableCalledInternal) {
        c.enableCalledInternal = true;
        c.OnEnable();
        if (c.enableCalledInternal) world_->ComponentEnabledInternal(c);
      }
    }
  } else {
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      if (c.enableCalledInternal) {
        c.enableCalledInternal = false;
        world_->ComponentDisabledInternal(c);
        c.OnDisable();
      }
    }
    world_->onObjectDeactivated.Invoke(*this);
  }
  // Hooks may change the hierarchy, so each level walks a copy of its children. The copies of
  // all levels share one buffer that keeps its size: switching a pooled tree on and off takes
  // no memory.
  thread_local std::vector<Transform*> walked;
  const std::size_t begin = walked.size();
  walked.insert(walked.end(), transform_->children().begin(), transform_->children().end());
  const std::size_t end = walked.size();
  for (std::size_t i = begin; i < end; ++i) walked[i]->gameObject().RefreshActiveInternal();
  walked.resize(begin);
}

}  // namespace engine
