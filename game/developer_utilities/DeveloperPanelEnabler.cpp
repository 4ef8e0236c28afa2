/*
 * Times a press: pointer down starts a routine that waits timeToOpen and then calls the developer
 * panel's TogglePanel, and pointer up stops it.
 */
#include "game/developer_utilities/DeveloperPanelEnabler.h"

#include "engine/tasks/TaskScheduler.h"
#include "game/developer_utilities/DeveloperPanel.h"

namespace Vellum::DeveloperUtilities {

void DeveloperPanelEnabler::OnPointerDown(const engine::PointerEventData&) {
  if (DeveloperPanel::Instance() && settingsUI && settingsUI->IsOpened()) {
    waitAndShowTask = engine::StartTask(*this, WaitAndShowDeveloperPanel());
  }
}

void DeveloperPanelEnabler::OnPointerUp(const engine::PointerEventData&) {
  if (waitAndShowTask) engine::StopTask(*this, waitAndShowTask);
}

engine::Routine DeveloperPanelEnabler::WaitAndShowDeveloperPanel() {
  co_await engine::WaitForSeconds{timeToOpen};
  // The instance is looked up again because it may have gone during the wait.
  if (DeveloperPanel* panel = DeveloperPanel::Instance()) panel->TogglePanel();
}

}  // namespace Vellum::DeveloperUtilities
