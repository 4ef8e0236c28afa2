/*
 * Holds the global volume in one atomic, so threads can read it without a lock.
 */
#include "engine/platform/AudioListener.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::atomic<float> gVolume{1.0f};
}

float AudioListener::volume() { return gVolume.load(std::memory_order_relaxed); }

void AudioListener::SetVolume(float volume) {
  // clamp would let NaN through, since its comparisons with NaN are false.
  if (std::isnan(volume)) {
    Log::Error("Audio volume must be a number; keeping the current one");
    return;
  }
  gVolume.store(std::clamp(volume, 0.0f, 1.0f), std::memory_order_relaxed);
}

}  // namespace engine
