/*
 * Replaces the base toggle, so the tool's button calls Show on the debug console system, or logs a
 * warning when the world has none.
 */
#include "game/developer_utilities/DebugConsoleEnabler.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/debug/DebugConsole.h"

namespace Vellum::DeveloperUtilities {

void DebugConsoleEnabler::TogglePanel() {
  isOpened = !isOpened;
  if (auto* console = engine::World::current().GetSystem<engine::DebugConsole>()) {
    console->Show();
  } else {
    engine::Log::Warning("This run has no debug console", this);
  }
}

}  // namespace Vellum::DeveloperUtilities
