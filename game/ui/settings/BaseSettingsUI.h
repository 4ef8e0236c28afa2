#pragma once
// BaseSettingsUI: the sound and vibration switches behind a settings button. The switches store
// their state in the saved settings and apply it at once (global audio volume, haptics); the
// styles differ only in how the panel opens and closes (TogglePanel).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Vellum::UI {

class BaseSettingsUI : public engine::Component {
 public:
  bool showSoundButton = true;
  bool showVibrationButton = true;
  engine::Ref<engine::Button> settingsButton;
  engine::Ref<engine::Button> soundButton;
  engine::Ref<engine::Button> vibrationButton;
  engine::Ref<engine::Image> sound;
  engine::Ref<engine::Image> vibration;
  /// Darkening behind the open settings.
  engine::Ref<engine::Image> background;
  engine::SpriteHandle soundOn, soundOff;
  engine::SpriteHandle vibrationOn, vibrationOff;

  bool IsOpened() const { return isOpened; }

  void Start() override { Init(); }
  virtual void TogglePanel() = 0;
  /// Wires the buttons, then applies the stored switches.
  virtual void Init();
  virtual void OnSettingsButonClicked();
  virtual void OnSoundButtonClicked();
  virtual void OnVibrationButtonClicked();
  /// Stores the switch, shows its icon and turns the haptics on or off.
  virtual void SetVibration(bool enable);
  /// Stores the switch, shows its icon and sets the global volume to 1 or 0.
  virtual void SetSound(bool enable);

  void Fields(engine::FieldVisitor& f) override;

 protected:
  bool isOpened = false;
};

}  // namespace Vellum::UI
