#pragma once
// AudioMixer: sums the playing voices into an output buffer, scaled by each voice's volume and
// the global volume (AudioListener). Not thread-safe: the audio device locks around it.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/platform/AudioClip.h"

namespace engine {

class AudioMixer {
 public:
  AudioMixer(int channels, int sampleRate) : channels_(channels), sampleRate_(sampleRate) {}

  /// Starts a voice; clips whose channel count or rate differ from the mixer's are refused with
  /// an error (the device converts clips when it loads them).
  void Play(std::shared_ptr<const AudioClip> clip, float volume = 1.0f);
  /// Writes frames * channels samples; voices that reach their end are dropped.
  void Mix(float* out, int frames);
  std::size_t playingCount() const { return voices_.size(); }
  void StopAll() { voices_.clear(); }

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    std::size_t position = 0;  ///< next sample index
    float volume = 1.0f;
  };
  int channels_;
  int sampleRate_;
  std::vector<Voice> voices_;
};

}  // namespace engine
