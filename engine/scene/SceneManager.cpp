/*
 * Turns build indices into scenes: the build list and the extra files give an index its file, and
 * Build reads that file, makes the objects detached and then places them in a new scene of the
 * current world. LoadScene does this within the call, while async requests queue an operation that
 * EndOfFrame works through. An unload takes two passes: one starts it, a later one finds that the
 * scene handle no longer resolves. Operations keep handles, not pointers, since the scene may be
 * gone when they are looked at.
 */
#include "engine/scene/SceneManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Content.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectBuilder.h"

namespace engine {

using json = nlohmann::ordered_json;

Scene* AsyncOperation::scene() const {
  return state_.isLoad && done_ ? World::current().FindScene(state_.sceneHandle) : nullptr;
}

void AsyncOperation::FinishInternal() {
  if (done_) return;
  // Set before the handlers run, so that they see isDone() as true and can read scene().
  done_ = true;
  completed.Invoke(*this);
}

SceneManager* SceneManager::current() { return World::current().GetSystem<SceneManager>(); }

bool SceneManager::LoadBuildList(std::string_view file) {
  json doc;
  if (!Content::ReadJson(file, doc)) return false;
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
    Log::Error(std::string(file) + ": expected {\"scenes\": [\"scenes/main.json\", ...]}");
    return false;
  }
  // Filled apart from buildList_, so a bad entry leaves the previous list in use.
  std::vector<std::string> scenes;
  for (const json& s : doc["scenes"]) {
    if (!s.is_string()) {
      Log::Error(std::string(file) + ": every entry of \"scenes\" must be a file name; the list is not used");
      return false;
    }
    scenes.push_back(s.get<std::string>());
  }
  buildList_ = std::move(scenes);
  return true;
}

int SceneManager::sceneCount() const {
  int n = 0;
  for (const auto& s : World::current().scenes()) n += s->isLoaded() ? 1 : 0;
  return n;
}

// With A loaded, B unloading and C loaded, index 1 gives C; a negative or too large index gives
// null.
Scene* SceneManager::GetSceneAt(int index) const {
  int i = 0;
  for (const auto& s : World::current().scenes()) {
    if (!s->isLoaded()) continue;
    if (i++ == index) return s.get();
  }
  return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
  for (const auto& s : World::current().scenes()) {
    if (s->isLoaded() && s->buildIndex() == buildIndex) return s.get();
  }
  return nullptr;
}

int SceneManager::AddExtraScene(std::string_view file) {
  const auto path = Content::PathOf(file);
  if (!path) return -1;
  std::error_code error;
  if (!std::filesystem::is_regular_file(*path, error)) {
    Log::Error("No scene file " + path->string());
    return -1;
  }
  extraScenes_.emplace_back(file);
  // With 3 files in the list, the first extra scene gets 3 + 1 - 1 = 3. The index holds only while
  // the build list keeps its length.
  return static_cast<int>(buildList_.size() + extraScenes_.size() - 1);
}

const std::string* SceneManager::FileOf(int buildIndex) const {
  if (buildIndex < 0) return nullptr;
  const auto i = static_cast<std::size_t>(buildIndex);
  if (i < buildList_.size()) return &buildList_[i];
  if (i - buildList_.size() < extraScenes_.size()) return &extraScenes_[i - buildList_.size()];
  return nullptr;
}

Scene* SceneManager::Build(int buildIndex) {
  const std::string* found = FileOf(buildIndex);
  if (!found) {
    Log::Error("No scene with build index " + std::to_string(buildIndex) + " in the build list (" +
               std::to_string(sceneCountInBuildSettings()) + " scenes)");
    return nullptr;
  }
  // A copy, since the pointer leads into a vector that hooks run below could grow through
  // AddExtraScene.
  const std::string file = *found;
  World& world = World::current();
  json doc;
  const bool read = Content::ReadJson(file, doc);
  std::string name = std::filesystem::path(file).stem().string();
  if (read && doc.is_object() && doc.contains("name") && doc["name"].is_string()) name = doc["name"].get<std::string>();
  // A broken file still gives a scene, empty or partial, so the game flow goes on.
  Scene& scene = world.CreateScene(name, buildIndex);
  if (!read) return &scene;
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    Log::Error(file + ": a scene file is {\"name\": ..., \"objects\": [...]}");
    return &scene;
  }
  ObjectBuilder builder(world, file, false);
  std::vector<Ref<GameObject>> roots;
  for (const json& d : doc["objects"]) {
    if (GameObject* root = builder.Build(d)) roots.emplace_back(root);
  }
  // Runs after the last root is built, so references between roots can resolve, and before
  // placing, so Awake finds the fields set.
  builder.Finish();
  for (const Ref<GameObject>& root : roots) {
    // Placing one root runs hooks that may destroy a later root or unload the scene, so both are
    // checked each time.
    if (root && scene.isLoaded()) PlaceDetachedInternal(*root, scene);
  }
  Log::Info("Scene '" + scene.name() + "' loaded (build index " + std::to_string(buildIndex) + ")");
  return &scene;
}

Scene* SceneManager::LoadScene(int buildIndex) {
  Scene* scene = Build(buildIndex);
  if (scene) sceneLoaded.Invoke(*scene);
  return scene;
}

namespace {

// A request made between frames belongs to the frame about to run.
long long RequestFrame() {
  const World& world = World::current();
  return Time::frameCount() + (world.isInFrame() ? 0 : 1);
}

}  // namespace

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>(AsyncOperation::Internal{true, buildIndex, 0, RequestFrame()});
  operations_.push_back(op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
  // The build index and handle are taken now because the scene no longer exists when sceneUnloaded
  // is raised.
  auto op = std::make_shared<AsyncOperation>(
      AsyncOperation::Internal{false, scene.buildIndex(), scene.handle(), RequestFrame()});
  operations_.push_back(op);
  return op;
}

void SceneManager::EndOfFrame() {
  World& world = World::current();
  const long long frame = Time::frameCount();
  // Completion handlers may start new operations: walk a snapshot.
  const auto operations = operations_;
  for (const auto& op : operations) {
    AsyncOperation::Internal& s = op->stateInternal();
    if (s.isLoad) {
      // A load requested in frame 5 is skipped at the end of 5 and built at the end of 6.
      if (frame <= s.requestFrame) continue;
      Scene* scene = Build(s.buildIndex);
      s.sceneHandle = scene ? scene->handle() : 0;
      // Completes even when Build gave no scene; completed is raised before sceneLoaded.
      op->FinishInternal();
      if (scene) sceneLoaded.Invoke(*scene);
    } else if (!s.started) {
      if (frame < s.requestFrame) continue;
      // The completion test is another branch, so it is reached in a later pass at the earliest.
      s.started = true;
      if (Scene* scene = world.FindScene(s.sceneHandle)) world.UnloadScene(*scene);
    } else if (!world.FindScene(s.sceneHandle)) {
      op->FinishInternal();
      sceneUnloaded.Invoke(s.buildIndex);
    }
  }
  std::erase_if(operations_, [](const auto& op) { return op->isDone(); });
}

}  // namespace engine
