#pragma once
// A haptics backend that remembers what it was asked to play, for tests and tools.

#include <vector>

#include "engine/platform/Haptics.h"

namespace engine {

class RecordingHaptics final : public HapticsBackend {
 public:
  void Play(HapticPreset preset) override { played.push_back(preset); }
  std::vector<HapticPreset> played;
};

}  // namespace engine
