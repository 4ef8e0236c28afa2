/*
 * Plays named clips from a cache filled on first request; a null clip is cached too, so a failed
 * load is not repeated.
 */
#include "engine/platform/DeviceSounds.h"

namespace engine {

void DeviceSounds::Play(std::string_view sound, float volume) {
  if (!device_) return;
  auto it = clips_.find(sound);
  if (it == clips_.end()) {
    it = clips_.emplace(std::string(sound), device_->LoadWav((folder_ / (std::string(sound) + ".wav")).string())).first;
  }
  if (it->second) device_->Play(it->second, volume);
}

}  // namespace engine
