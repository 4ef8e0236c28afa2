/*
 * Connects the access panel's two events to the tool list: a grant shows the tools, an exit hides
 * them, and null entries are skipped. TogglePanel leads to the access panel and needs a configured
 * code.
 */
#include "game/developer_utilities/DeveloperPanel.h"

#include "engine/debug/DebugConsole.h"

namespace Vellum::DeveloperUtilities {

void DeveloperPanel::Start() {
  if (!accessPanel) return;
  accessPanel->OnAccessGranted.Subscribe(this, &DeveloperPanel::OnAccessGranted);
  accessPanel->OnExit.Subscribe(this, &DeveloperPanel::OnExit);
  // Where testers have a code, the Backquote key opens the debug console as well.
  if (auto* console = engine::World::current().GetSystem<engine::DebugConsole>()) {
    // The answer depends on AccessPanel::Awake having loaded the code by now. It is taken once, so
    // a later SetAccessCode does not change the key.
    console->SetToggleKeyEnabled(accessPanel->hasAccessCode());
  }
}

void DeveloperPanel::TogglePanel() {
  if (!accessPanel) return;
  if (!accessPanel->hasAccessCode()) {
    engine::Log::Info("The developer panel is locked: no developer access code is configured");
    return;
  }
  accessPanel->Show();
}

void DeveloperPanel::OnAccessGranted() {
  for (const auto& tool : developerTools) {
    if (tool) tool->Show();
  }
}

void DeveloperPanel::OnExit() {
  for (const auto& tool : developerTools) {
    if (tool) tool->Hide();
  }
}

void DeveloperPanel::Fields(engine::FieldVisitor& f) {
  f("accessPanel", accessPanel);
  f("developerTools", developerTools);
}

}  // namespace Vellum::DeveloperUtilities
