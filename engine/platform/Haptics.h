#pragma once
// Haptics: preset vibration patterns behind a global switch, played by a backend the app picks
// (SdlHaptics where a device exists, none otherwise; tests record what was played).

#include <memory>

namespace engine {

enum class HapticPreset { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;
  /// Plays the pattern now; must not block.
  virtual void Play(HapticPreset preset) = 0;
};

class Haptics {
 public:
  /// The global switch; on at start.
  static bool enabled();
  static void SetEnabled(bool enabled);
  /// Plays the preset when the switch is on and a backend is set; otherwise nothing.
  static void Play(HapticPreset preset);
  /// Installs a backend (null: none) and returns the one it replaces.
  static std::shared_ptr<HapticsBackend> SetBackend(std::shared_ptr<HapticsBackend> backend);
};

}  // namespace engine
