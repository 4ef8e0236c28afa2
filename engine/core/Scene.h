#pragma once
// Scene: a set of root objects with a name and a build index. The World keeps the loaded scenes
// in loading order and names one of them active: new objects go there.

#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex, int handle)
      : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}

  const std::string& name() const { return name_; }
  /// Index in the build list; -1 for scenes made in code and the kept-alive scene.
  int buildIndex() const { return buildIndex_; }
  /// Unique per run; two loads of the same build index have different handles.
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  const std::vector<GameObject*>& rootObjects() const { return roots_; }
  int rootCount() const { return static_cast<int>(roots_.size()); }

  // Engine-only.
  void AddRootInternal(GameObject& object);
  void RemoveRootInternal(GameObject& object);
  void SetLoadedInternal(bool loaded) { loaded_ = loaded; }

 private:
  std::string name_;
  int buildIndex_;
  int handle_;
  bool loaded_ = true;
  std::vector<GameObject*> roots_;
};

}  // namespace engine
