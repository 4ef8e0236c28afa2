#pragma once
// DeveloperPanelEnabler: the hot spot on the open settings. Holding it five seconds of game
// time opens the developer panel's access panel; letting go earlier cancels.

#include "engine/tasks/Routine.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/PointerEvents.h"
#include "game/ui/settings/BaseSettingsUI.h"

namespace Vellum::DeveloperUtilities {

class DeveloperPanelEnabler : public engine::Component,
                              public engine::PointerDownHandler,
                              public engine::PointerUpHandler {
 public:
  static constexpr float timeToOpen = 5.0f;
  engine::Ref<Vellum::UI::BaseSettingsUI> settingsUI;

  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;

  void Fields(engine::FieldVisitor& f) override { f("settingsUI", settingsUI); }

 private:
  engine::Routine WaitAndShowDeveloperPanel();

  engine::TaskHandle waitAndShowTask;
};

}  // namespace Vellum::DeveloperUtilities
