#pragma once
// Haptics on the first SDL haptic device that can rumble, as short pulses of preset strength.

#include <memory>

#include <SDL.h>

#include "engine/platform/Haptics.h"

namespace engine {

class SdlHaptics final : public HapticsBackend {
 public:
  /// The first rumble-capable device, or null when there is none.
  static std::unique_ptr<SdlHaptics> Open();
  ~SdlHaptics() override;
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;

  void Play(HapticPreset preset) override;

 private:
  explicit SdlHaptics(SDL_Haptic* device) : device_(device) {}
  SDL_Haptic* device_;
};

}  // namespace engine
