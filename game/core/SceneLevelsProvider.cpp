/*
 * Runs a load as a task on this component: it waits for the unloading from scene slot 1 up, loads
 * the new scene, makes it active if asked to, then raises the event. Slot 0, the main scene, is
 * left alone. Without a scene manager the routine ends early and nothing is announced.
 */
#include "game/core/SceneLevelsProvider.h"

#include <algorithm>

#include "engine/scene/SceneManager.h"
#include "engine/tasks/TaskScheduler.h"

namespace {

engine::SceneManager* Scenes() {
  engine::SceneManager* scenes = engine::SceneManager::current();
  if (!scenes) engine::Log::Error("No scene manager: level scenes cannot be loaded");
  return scenes;
}

}  // namespace

// Five scenes in the build list give 4 levels, build indices 1 to 4; an empty list gives 0 rather
// than -1.
int SceneLevelsProvider::LevelsCount() const {
  const engine::SceneManager* scenes = engine::SceneManager::current();
  return scenes ? std::max(0, scenes->sceneCountInBuildSettings() - 1) : 0;
}

void SceneLevelsProvider::LoadLevel(int number) { engine::StartTask(*this, LoadLevelRoutine(number)); }

engine::Routine SceneLevelsProvider::UnloadScenes(int startFrom) {
  engine::SceneManager* scenes = Scenes();
  if (!scenes) co_return;
  for (int i = startFrom; i < scenes->sceneCount(); ++i) {
    auto unload = scenes->UnloadSceneAsync(*scenes->GetSceneAt(i));
    while (!unload->isDone()) co_await engine::NextFrame{};
  }
}

engine::Routine SceneLevelsProvider::LoadLevelRoutine(int number) {
  co_await engine::StartTask(*this, UnloadScenes(1));
  currentScene = number;
  engine::SceneManager* scenes = Scenes();
  if (!scenes) co_return;
  auto load = scenes->LoadSceneAsync(currentScene);
  while (!load->isDone()) co_await engine::NextFrame{};
  // Done before the event, so its subscribers already find the level scene active.
  if (activateNewScene) {
    if (engine::Scene* level = scenes->GetSceneAt(1)) engine::World::current().SetActiveScene(*level);
  }
  // A load completes at the end of a frame; by this next frame the new scene's components have
  // run their Start, so the announcement may rely on them.
  onLevelLoaded.Invoke(currentScene);
}
