#pragma once
// AudioClip: a sound as interleaved float samples at the audio device's rate and channel count.
// Clips are shared assets; a playing voice keeps its clip alive.

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  int channels = 2;
  int sampleRate = 48000;
  std::vector<float> samples;  ///< frames * channels values in -1…1

  int frameCount() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
};

}  // namespace engine
