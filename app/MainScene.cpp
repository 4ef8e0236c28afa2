#include "app/MainScene.h"

#include <memory>

#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/registry/EngineComponents.h"
#include "engine/scene/LayerTable.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameC.h"
#include "game/core/LevelsController.h"
#include "game/core/SLS.h"
#include "game/developer_utilities/PerfomanceOptimizator.h"
#include "game/registry/GameComponents.h"
#include "game/scene_faders/SceneFaderContoller.h"

namespace app {
namespace {

// The named scene (a file under scenes/, ".json" optional) is loaded wherever a level would be.
void PlaySceneInstead(engine::SceneManager& scenes, const std::string& name) {
  std::string file = "scenes/" + name;
  if (!file.ends_with(".json")) file += ".json";
  const int buildIndex = scenes.AddExtraScene(file);
  LevelsController* levels = buildIndex >= 0 ? LevelsController::Instance() : nullptr;
  if (!levels) {
    engine::Log::Error("--scene " + name + " cannot be played; the stored level is played instead");
    return;
  }
  levels->LoadSceneInstead(buildIndex);
}

// The first level to load ends at once, won or lost; later ones play as usual.
void EndFirstLevel(bool win) {
  GameC* game = GameC::Instance();
  if (!game) return;
  auto ended = std::make_shared<bool>(false);
  game->OnLevelLoaded.Subscribe([game, win, ended](int) {
    if (*ended) return;
    *ended = true;
    game->LevelEnd(win);
  });
}

// The presentation choices of the command line, made before anything in the scene starts.
void ApplyPresentationOptions(const Options& options) {
  using Vellum::DeveloperUtilities::ForcedQuality;
  if (!options.quality.empty()) {
    if (auto* quality = engine::FindObjectOfType<Vellum::DeveloperUtilities::PerfomanceOptimizator>()) {
      quality->forcedQuality = options.quality == "low" ? ForcedQuality::Low : ForcedQuality::High;
    } else {
      engine::Log::Warning("--quality: the main scene has no PerfomanceOptimizator");
    }
  }
  if (!options.fader.empty()) {
    if (auto* fader = engine::FindObjectOfType<Vellum::SceneFaders::SceneFaderContoller>()) {
      fader->UseFaderTemplate(options.fader);
    } else {
      engine::Log::Warning("--fader: the main scene has no SceneFaderContoller");
    }
  }
}

}  // namespace

engine::InputService& AddGameSystems(engine::World& world) {
  world.AddSystem<engine::TaskScheduler>(world);
  world.AddSystem<engine::TweenSystem>();
  world.AddSystem<engine::PhysicsSystem>();
  auto& input = world.AddSystem<engine::InputService>();
  world.AddSystem<engine::EventSystem>(input);
  world.AddSystem<engine::SceneManager>();
  return input;
}

void RegisterComponents() {
  engine::RegisterEngineComponents();
  RegisterGameComponents();
}

bool LoadMainScene(engine::World& world, const Options& options) {
  engine::LoadLayerNames();
  auto* scenes = world.GetSystem<engine::SceneManager>();
  if (!scenes->LoadBuildList() || !scenes->LoadScene(0)) {
    world.SetActiveScene(world.CreateScene("main", 0));
    return false;
  }
  // The saved state has loaded as the scene woke; the level is stored before anything starts.
  if (options.level) {
    if (SaveLoadData* data = SLS::Data()) data->Game.Level.SetValue(*options.level);
  }
  if (!options.scene.empty()) PlaySceneInstead(*scenes, options.scene);
  if (!options.endLevel.empty()) EndFirstLevel(options.endLevel == "win");
  ApplyPresentationOptions(options);
  return true;
}

}  // namespace app
