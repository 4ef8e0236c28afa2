#pragma once
// The saved settings: sound and vibration switches.

#include "game/core/StoredValue.h"

class SettingsData {
 public:
  StoredValue<bool> SoundEnabled{true};
  StoredValue<bool> VibrationEnabled{true};

  /// The stored members in their saved order.
  template <class Visit>
  void VisitMembers(Visit&& visit) {
    visit("SoundEnabled", SoundEnabled);
    visit("VibrationEnabled", VibrationEnabled);
  }
};
