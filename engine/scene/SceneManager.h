#pragma once
// SceneManager: the build list and the loading of scenes by build index.
//
// content/build.json lists the scene files: {"scenes": ["scenes/main.json", "scenes/level1.json"]};
// index 0 is the main scene, the others the levels. A scene file is
// {"name": "level1", "objects": [<object>, ...]} (the object format is in ObjectBuilder.h).
//
// Loads and unloads are asynchronous and always finish on a later frame than the request, at
// the end of a frame (after deferred destruction):
//   load requested in frame N    → built at the end of frame N+1: Awake/OnEnable run then,
//                                  Start in frame N+2; `completed` and sceneLoaded are raised.
//   unload requested in frame N  → at the end of frame N the scene stops counting as loaded and
//                                  its objects are queued for destruction; they are destroyed in
//                                  frame N+1, and the operation completes at its end.
// Loads are additive: the scenes already loaded stay.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/scene/LayerTable.h"  // LoadLayerNames, read with the build list at start

namespace engine {

class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : 0.0f; }
  /// The scene loaded (for loads, once done); null otherwise.
  Scene* scene() const;
  /// Raised once, when the operation is done.
  Event<AsyncOperation&> completed;

  // Engine-only.
  struct Internal {
    bool isLoad;
    int buildIndex;
    int sceneHandle = 0;
    long long requestFrame;
    bool started = false;
  };
  explicit AsyncOperation(Internal state) : state_(state) {}
  Internal& stateInternal() { return state_; }
  void FinishInternal();

 private:
  Internal state_;
  bool done_ = false;
};

class SceneManager final : public WorldSystem {
 public:
  /// The scene manager of the current world; null when it has none.
  static SceneManager* current();

  /// Reads the build list; false (logged) when it cannot be read. Scene files are read on load.
  bool LoadBuildList(std::string_view file = "build.json");
  void SetBuildList(std::vector<std::string> scenePaths) { buildList_ = std::move(scenePaths); }
  int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
  /// Makes a scene file outside the build list (a test or showcase level) loadable: it gets a
  /// build index after the list's, which loads as any other. -1 (logged) when there is no such
  /// file. The build list, and so its scene count, stays as it is.
  int AddExtraScene(std::string_view file);

  /// Loaded scenes, in loading order (scenes being unloaded do not count).
  int sceneCount() const;
  Scene* GetSceneAt(int index) const;
  Scene* GetSceneByBuildIndex(int buildIndex) const;

  /// Loads a scene at once (for the main scene at start-up); null when the index is invalid.
  Scene* LoadScene(int buildIndex);
  /// Starts an additive load; an invalid index is logged and gives an operation that completes
  /// without a scene.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene);

  Event<Scene&> sceneLoaded;
  Event<int> sceneUnloaded;  ///< build index of the unloaded scene

  void EndOfFrame() override;

 private:
  Scene* Build(int buildIndex);

  const std::string* FileOf(int buildIndex) const;

  std::vector<std::string> buildList_;
  std::vector<std::string> extraScenes_;  ///< build indices from buildList_.size() on
  std::vector<std::shared_ptr<AsyncOperation>> operations_;
};

}  // namespace engine
