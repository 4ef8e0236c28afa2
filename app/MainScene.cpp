#include "app/MainScene.h"

#include "app/Options.h"
#include "engine/core/World.h"

namespace app {

void BuildMainScene(engine::World& world, const Options& /*options*/) {
  engine::Scene& main = world.CreateScene("main", 0);
  world.SetActiveScene(main);
}

}  // namespace app
