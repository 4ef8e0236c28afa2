#pragma once
// DeviceSounds: the audio backend of the sound device. A sound name is a WAV file of a folder
// (<folder>/<name>.wav), read and converted to the device's format on first use and kept; a
// file that cannot be read is logged once and stays silent.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/platform/Audio.h"
#include "engine/platform/AudioDevice.h"

namespace engine {

class DeviceSounds final : public AudioBackend {
 public:
  DeviceSounds(std::unique_ptr<AudioDevice> device, std::filesystem::path folder)
      : device_(std::move(device)), folder_(std::move(folder)) {}

  void Play(std::string_view sound, float volume) override;

 private:
  std::unique_ptr<AudioDevice> device_;
  std::filesystem::path folder_;
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;  ///< null: unreadable
};

}  // namespace engine
