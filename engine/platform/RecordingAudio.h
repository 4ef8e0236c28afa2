#pragma once
// An audio backend that remembers which sounds it was asked to play, for tests and tools.

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Audio.h"

namespace engine {

class RecordingAudio final : public AudioBackend {
 public:
  void Play(std::string_view sound, float /*volume*/) override { played.emplace_back(sound); }
  std::vector<std::string> played;
};

}  // namespace engine
