#pragma once
// Instantiate: copies an object tree (a template or a scene object) with its components and their
// configuration fields. References that point inside the copied tree are remapped to the copy;
// references to anything outside stay as they are. The copy goes to the active scene, or under
// the given parent; its Awake and OnEnable hooks run, parents first, once the whole tree exists.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"

namespace engine {

GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

// Engine-only, for the content loader: a copy that is not yet in any scene and has run no hook,
// and placing it (in the active scene or under a parent, or in a given scene), which runs them.
GameObject& CopyTreeDetachedInternal(const GameObject& original, bool asTemplate = false);
void PlaceDetachedInternal(GameObject& root, Transform* parent, bool worldPositionStays);
void PlaceDetachedInternal(GameObject& root, Scene& scene);

/// Copies the tree and returns the copy's component that corresponds to the given one.
template <class T>
T& Instantiate(const T& originalComponent, Transform* parent = nullptr) {
  const GameObject& source = originalComponent.gameObject();
  GameObject& copy = Instantiate(source, parent);
  // Same index in the same object: components keep their order when copied.
  const auto& from = source.components();
  for (std::size_t i = 0; i < from.size(); ++i) {
    if (from[i].get() == &originalComponent) return static_cast<T&>(*copy.components()[i]);
  }
  return *copy.GetComponent<T>();
}

}  // namespace engine
