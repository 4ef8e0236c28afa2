/*
 * Opens and closes the settings panel with tweens, and adds a close button and a privacy policy
 * button to the shared switches. Both the settings and the close button end in TogglePanel, which
 * flips isOpened and animates toward the new state. Opening activates the objects first and then
 * animates them; closing fades first and deactivates them when the fade ends.
 */
#include "game/ui/settings/SettingsPanelUI.h"

#include "engine/platform/OpenUrl.h"
#include "engine/tween/Tweens.h"
#include "game/core/Taptic.h"

namespace Vellum::UI {

void SettingsPanelUI::OnValidate() {
  // A cleared flag switches off the button's whole object, so it is not drawn either.
  auto show = [](engine::Button* button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
  };
  show(soundButton.get(), showSoundButton);
  show(vibrationButton.get(), showVibrationButton);
  show(privacyPolicyButton.get(), showPrivacyPolicyButton);
}

void SettingsPanelUI::Init() {
  // The base wires the shared buttons and applies the stored switches; only the two extra buttons
  // are left to wire here.
  BaseSettingsUI::Init();
  const engine::Ref<SettingsPanelUI> self(this);
  if (closeSettingsButton) {
    closeSettingsButton->onClick.listeners.Subscribe([self] {
      if (SettingsPanelUI* panel = self.get()) panel->OnCloseSettingsButtonClicked();
    });
  }
  if (privacyPolicyButton) {
    privacyPolicyButton->onClick.listeners.Subscribe([self] {
      if (SettingsPanelUI* panel = self.get()) panel->OnPrivacyPolicyButtonClicked();
    });
  }
}

void SettingsPanelUI::TogglePanel() {
  // Flipped before anything else, so the rest of the method reads the state being moved to.
  isOpened = !isOpened;
  engine::CanvasGroup* holder = settingsHolder.get();
  engine::Image* shade = background.get();
  // A toggle replaces the running tweens: a close still fading out must not switch off a panel
  // that has been opened again.
  if (holder) {
    // The fade runs on the canvas group and the scale on its transform, so each target needs its
    // own kill.
    engine::tween::Kill(*holder);
    engine::tween::Kill(holder->transform());
  }
  if (shade) engine::tween::Kill(*shade);
  if (isOpened) {
    if (holder) {
      holder->gameObject().SetActive(true);
      // An earlier close leaves alpha at 0, or part way if it was interrupted, and opening
      // animates only the scale.
      holder->SetAlpha(1.0f);
      engine::tween::Scale(holder->transform(), 1.0f, fadeDuration).From(0.5f).SetEase(fadeEase);
    }
    if (shade) {
      shade->gameObject().SetActive(true);
      engine::tween::Fade(*shade, maxBackgroundFadeAlpha, fadeDuration).From(0.0f).SetEase(fadeEase);
    }
    return;
  }
  if (holder) engine::tween::Fade(*holder, 0.0f, fadeDuration).From(1.0f).SetEase(fadeEase);
  if (shade) {
    const engine::Ref<SettingsPanelUI> self(this);
    // The holder's fade has the same duration, so it is transparent by the time this completion
    // switches both objects off. The panel is looked up again then, as it may be gone.
    engine::tween::Fade(*shade, 0.0f, fadeDuration).From(maxBackgroundFadeAlpha).SetEase(fadeEase).OnComplete([self] {
      SettingsPanelUI* panel = self.get();
      if (!panel) return;
      if (panel->settingsHolder) panel->settingsHolder->gameObject().SetActive(false);
      if (panel->background) panel->background->gameObject().SetActive(false);
    });
  }
}

void SettingsPanelUI::OnCloseSettingsButtonClicked() {
  TogglePanel();
  Taptic::Selection();
}

void SettingsPanelUI::OnPrivacyPolicyButtonClicked() {
  Taptic::Selection();
  // An empty address opens nothing, though the haptic has already been played.
  if (!privacyPolicyUrl.empty()) engine::OpenUrl(privacyPolicyUrl);
}

void SettingsPanelUI::Fields(engine::FieldVisitor& f) {
  BaseSettingsUI::Fields(f);
  f("showPrivacyPolicyButton", showPrivacyPolicyButton);
  f("settingsHolder", settingsHolder);
  f("closeSettingsButton", closeSettingsButton);
  f("privacyPolicyButton", privacyPolicyButton);
  f("fadeEase", fadeEase);
  f("fadeDuration", fadeDuration);
  f("maxBackgroundFadeAlpha", maxBackgroundFadeAlpha);
  f("privacyPolicyUrl", privacyPolicyUrl);
}

}  // namespace Vellum::UI
