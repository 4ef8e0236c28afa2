#pragma once
// ImprovedBehaviour: a component base whose look-up of sibling components is cached.

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/core/GameObject.h"

class ImprovedBehaviour : public engine::Component {
 public:
  /// The component of type T on the same object. A hit is cached for good (a cached component
  /// destroyed since reads as null); a miss is not cached, so the next call looks again.
  template <class T>
  T* GetComponent() {
    if (!cachedComponents) cachedComponents = std::make_unique<Cache>();
    if (auto it = cachedComponents->find(typeid(T)); it != cachedComponents->end()) {
      return dynamic_cast<T*>(it->second.get());
    }
    T* found = engine::Component::GetComponent<T>();
    if (found) cachedComponents->emplace(typeid(T), dynamic_cast<engine::Component*>(found));
    return found;
  }

 protected:
  using Cache = std::unordered_map<std::type_index, engine::Ref<engine::Component>>;
  std::unique_ptr<Cache> cachedComponents;  ///< absent until the first look-up
};
