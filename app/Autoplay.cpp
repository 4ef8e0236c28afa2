/*
 * Looks up the input service first and adds the player only when there is one, so the service must
 * already be in the world when this is called.
 */
#include "app/Autoplay.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "game/autoplay/AutoPlayer.h"

namespace app {

AutoPlayer* StartAutoplay(engine::World& world) {
  auto* input = world.GetSystem<engine::InputService>();
  if (!input) {
    engine::Log::Error("--autoplay needs the input service; nobody plays");
    return nullptr;
  }
  return &world.AddSystem<AutoPlayer>(world, input->AddSource<engine::ScriptedInput>());
}

}  // namespace app
