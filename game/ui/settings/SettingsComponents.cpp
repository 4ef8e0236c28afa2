/*
 * Registers both settings panel styles as component types, under the names that content files use
 * for them.
 */
#include "game/ui/settings/SettingsComponents.h"

#include "engine/core/ComponentType.h"
#include "game/ui/settings/SettingsPanelUI.h"
#include "game/ui/settings/SettingsUI.h"

void RegisterSettingsComponents() {
  using namespace Vellum::UI;
  engine::ComponentRegistry::Register<SettingsUI>("SettingsUI");
  engine::ComponentRegistry::Register<SettingsPanelUI>("SettingsPanelUI");
}
