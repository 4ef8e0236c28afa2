#include "app/MainScene.h"

#include "app/Options.h"
#include "engine/core/World.h"
#include "game/core/GameC.h"
#include "game/core/SLS.h"
#include "game/core/SaveLoadSystem.h"

namespace app {
namespace {

// Until the main scene comes from content, its configuration lives here.
constexpr float kSaveDelaySeconds = 1.0f;

}  // namespace

void BuildMainScene(engine::World& world, const Options& options) {
  engine::Scene& main = world.CreateScene("main", 0);
  world.SetActiveScene(main);

  // The saved state loads as it wakes, before anything that reads it starts.
  auto& saveLoad = engine::GameObject::Create("SaveLoadSystem").AddComponent<SaveLoadSystem>();
  saveLoad.saveDelay = kSaveDelaySeconds;
  if (options.level) {
    if (SaveLoadData* data = SLS::Data()) data->Game.Level.SetValue(*options.level);
  }

  engine::GameObject::Create("GameC").AddComponent<GameC>();
}

}  // namespace app
