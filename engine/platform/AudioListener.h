#pragma once
// AudioListener: the engine's global audio volume, 0 (silent) to 1 (full). Every sound the audio
// device mixes is scaled by it. Safe to read from the audio thread.

namespace engine {

class AudioListener {
 public:
  static float volume();
  /// Values outside 0…1 are clamped; a value that is not a number is refused with an error.
  static void SetVolume(float volume);
};

}  // namespace engine
