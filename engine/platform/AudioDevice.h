#pragma once
// AudioDevice: SDL audio output fed by an AudioMixer. Where no sound device exists the device is
// silent: Play and LoadWav still work, nothing is heard, and the game carries on.

#include <memory>
#include <string>

#include "engine/platform/AudioMixer.h"

namespace engine {

class AudioDevice {
 public:
  /// Opens the default output (stereo float at 48 kHz or what the device offers). Never null;
  /// without a device the result is silent (isOpen() false) and the log says why.
  static std::unique_ptr<AudioDevice> Open();
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool isOpen() const { return device_ != 0; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }

  /// Plays a clip in the device's format (see LoadWav).
  void Play(std::shared_ptr<const AudioClip> clip, float volume = 1.0f);
  /// Reads a WAV file and converts it to the device's format; null, with an error, when the file
  /// cannot be read.
  std::shared_ptr<AudioClip> LoadWav(const std::string& path) const;

 private:
  AudioDevice(unsigned device, int channels, int sampleRate);
  static void Callback(void* self, unsigned char* stream, int bytes);

  unsigned device_;
  int channels_;
  int sampleRate_;
  AudioMixer mixer_;
};

}  // namespace engine
