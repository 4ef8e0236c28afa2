/*
 * Fades the settings switches and background in or out. TogglePanel flips isOpened, stops the
 * running ramp and starts OpenClose, which steps the alpha through SetAlphas. ActivateShownButtons
 * brackets the ramp: on before opening, off after closing.
 */
#include "game/ui/settings/SettingsUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/ui/Image.h"

namespace Vellum::UI {

void SettingsUI::TogglePanel() {
  isOpened = !isOpened;
  engine::StopAllTasks(*this);
  engine::StartTask(*this, OpenClose(isOpened));
}

engine::Routine SettingsUI::OpenClose(bool open) {
  if (open) ActivateShownButtons(true);
  for (float t = 0.0f; t < kRampTime;) {
    t += engine::Time::deltaTime();
    SetAlphas(open ? t / kRampTime : 1.0f - t / kRampTime);
    co_await engine::NextFrame{};
  }
  // The last step can overshoot kRampTime, so t / kRampTime may pass 1; this settles the alpha on
  // exactly 1 or 0.
  SetAlphas(open ? 1.0f : 0.0f);
  if (!open) ActivateShownButtons(false);
}

void SettingsUI::SetAlphas(float alpha) {
  auto set = [alpha](engine::Graphic* graphic) {
    if (graphic) graphic->SetAlpha(alpha);
  };
  set(background.get());
  set(sound.get());
  set(vibration.get());
  for (engine::Button* button : {soundButton.get(), vibrationButton.get()}) {
    if (button) set(button->GetComponent<engine::Image>());
  }
}

void SettingsUI::ActivateShownButtons(bool active) {
  if (showSoundButton && soundButton) soundButton->gameObject().SetActive(active);
  if (showVibrationButton && vibrationButton) vibrationButton->gameObject().SetActive(active);
}

}  // namespace Vellum::UI
