#pragma once
// SettingsUI: the compact style. The switches and the background ramp their alpha in and out
// over 0.2 s; a toggle during a ramp starts the opposite ramp from its beginning.

#include "engine/tasks/Routine.h"
#include "game/ui/settings/BaseSettingsUI.h"

namespace Vellum::UI {

class SettingsUI : public BaseSettingsUI {
 public:
  static constexpr float kRampTime = 0.2f;

  void TogglePanel() override;
  engine::Routine OpenClose(bool open);

 private:
  void SetAlphas(float alpha);
  void ActivateShownButtons(bool active);
};

}  // namespace Vellum::UI
