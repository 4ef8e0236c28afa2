/*
 * Keeps the root list free of duplicates; adding a listed object or removing an absent one changes
 * nothing.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

void Scene::AddRootInternal(GameObject& object) {
  if (std::find(roots_.begin(), roots_.end(), &object) == roots_.end()) roots_.push_back(&object);
}

void Scene::RemoveRootInternal(GameObject& object) { std::erase(roots_, &object); }

}  // namespace engine
