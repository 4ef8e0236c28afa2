/*
 * Connects the settings buttons to their handlers and keeps three things in step for each switch:
 * the stored setting, the icon and the live effect. Init wires the buttons and then passes the
 * stored values through SetSound and SetVibration, the same path that a click takes. Opening and
 * closing is left to TogglePanel in the derived class.
 */
#include "game/ui/settings/BaseSettingsUI.h"

#include "engine/platform/AudioListener.h"
#include "game/core/SLS.h"
#include "game/core/Taptic.h"

namespace Vellum::UI {
namespace {

void ShowIcon(engine::Image* icon, const engine::SpriteHandle& sprite) {
  if (icon) icon->sprite = sprite;
}

}  // namespace

void BaseSettingsUI::Init() {
  const engine::Ref<BaseSettingsUI> self(this);
  // The handlers are virtual, so a call through the member pointer reaches a derived class's
  // override. Each listener holds its own copy of the reference and checks it before the call.
  auto wire = [&self](engine::Button* button, void (BaseSettingsUI::*handler)()) {
    if (!button) return;
    button->onClick.listeners.Subscribe([self, handler] {
      if (BaseSettingsUI* panel = self.get()) (panel->*handler)();
    });
  };
  wire(settingsButton.get(), &BaseSettingsUI::OnSettingsButonClicked);
  wire(soundButton.get(), &BaseSettingsUI::OnSoundButtonClicked);
  wire(vibrationButton.get(), &BaseSettingsUI::OnVibrationButtonClicked);
  // Going through the setters writes the same values back, but also brings icons, volume and
  // haptics in line with them. Without save data all of these stay as they are.
  if (SaveLoadData* data = SLS::Data()) {
    SetSound(data->Settings.SoundEnabled.Value());
    SetVibration(data->Settings.VibrationEnabled.Value());
  }
}

void BaseSettingsUI::OnSettingsButonClicked() {
  TogglePanel();
  Taptic::Selection();
}

void BaseSettingsUI::OnSoundButtonClicked() {
  // The new state is the opposite of the stored one, so without save data there is nothing to
  // flip.
  if (SaveLoadData* data = SLS::Data()) SetSound(!data->Settings.SoundEnabled.Value());
  Taptic::Selection();
}

void BaseSettingsUI::OnVibrationButtonClicked() {
  // The switch comes first, so only switching vibration on is confirmed by a haptic.
  if (SaveLoadData* data = SLS::Data()) SetVibration(!data->Settings.VibrationEnabled.Value());
  Taptic::Selection();
}

void BaseSettingsUI::SetVibration(bool enable) {
  // Only the storing depends on save data; the icon and the haptics follow enable either way.
  if (SaveLoadData* data = SLS::Data()) data->Settings.VibrationEnabled.SetValue(enable);
  ShowIcon(vibration.get(), enable ? vibrationOn : vibrationOff);
  Taptic::SetTapticOn(enable);
}

void BaseSettingsUI::SetSound(bool enable) {
  if (SaveLoadData* data = SLS::Data()) data->Settings.SoundEnabled.SetValue(enable);
  ShowIcon(sound.get(), enable ? soundOn : soundOff);
  engine::AudioListener::SetVolume(enable ? 1.0f : 0.0f);
}

void BaseSettingsUI::Fields(engine::FieldVisitor& f) {
  f("showSoundButton", showSoundButton);
  f("showVibrationButton", showVibrationButton);
  f("settingsButton", settingsButton);
  f("soundButton", soundButton);
  f("vibrationButton", vibrationButton);
  f("sound", sound);
  f("vibration", vibration);
  f("background", background);
  f("soundOn", soundOn);
  f("soundOff", soundOff);
  f("vibrationOn", vibrationOn);
  f("vibrationOff", vibrationOff);
}

}  // namespace Vellum::UI
