#include "app/MainScene.h"

#include "app/Options.h"
#include "engine/core/World.h"
#include "engine/registry/EngineComponents.h"
#include "engine/scene/SceneManager.h"
#include "game/core/SLS.h"
#include "game/registry/GameComponents.h"

namespace app {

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
  return true;
}

}  // namespace app
