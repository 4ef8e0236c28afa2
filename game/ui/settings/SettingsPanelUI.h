#pragma once
// SettingsPanelUI: the full-panel style. A card with a close button (and a privacy-policy
// button) pops in with a scale and fades out, over a darkened background.

#include <string>

#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/settings/BaseSettingsUI.h"

namespace Vellum::UI {

class SettingsPanelUI : public BaseSettingsUI {
 public:
  bool showPrivacyPolicyButton = true;
  engine::Ref<engine::CanvasGroup> settingsHolder;
  engine::Ref<engine::Button> closeSettingsButton;
  engine::Ref<engine::Button> privacyPolicyButton;
  engine::Ease fadeEase = engine::Ease::InOutCubic;
  float fadeDuration = 0.5f;
  float maxBackgroundFadeAlpha = 0.75f;
  /// Opened by the privacy-policy button; empty opens nothing.
  std::string privacyPolicyUrl;

  void OnValidate() override;
  void Init() override;
  void TogglePanel() override;
  void OnCloseSettingsButtonClicked();
  void OnPrivacyPolicyButtonClicked();

  void Fields(engine::FieldVisitor& f) override;
};

}  // namespace Vellum::UI
