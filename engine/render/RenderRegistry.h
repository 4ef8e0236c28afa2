#pragma once
// Engine-only: the cameras, lights and renderers that are enabled on active objects, in the
// order they were enabled. Components join in OnEnable and leave in OnDisable or when they are
// freed; the lists span every world, so readers check the world they want.

#include <algorithm>
#include <vector>

namespace engine {

class Camera;
class Light;
class Renderer;

namespace render_registry {

std::vector<Camera*>& Cameras();
std::vector<Light*>& Lights();
std::vector<Renderer*>& Renderers();

template <class T>
void Add(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void Remove(std::vector<T*>& list, T* item) {
  std::erase(list, item);
}

}  // namespace render_registry
}  // namespace engine
