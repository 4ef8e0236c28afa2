#pragma once
// Audio: short sounds by name, played by a backend the app picks (the sound device where one
// exists, none otherwise; tests record what was asked). Nothing plays while the global volume
// (AudioListener) is 0, which is how the game's sound switch silences everything.
//
//   engine::Audio::Play("coin");   // content/sounds/coin.wav with the device backend

#include <memory>
#include <string_view>

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Starts the named sound now; must not block. An unknown name is the backend's to log.
  virtual void Play(std::string_view sound, float volume) = 0;
};

class Audio {
 public:
  /// Plays the sound when the global volume and this volume are above 0 and a backend is set.
  static void Play(std::string_view sound, float volume = 1.0f);
  /// Installs a backend (null: none) and returns the one it replaces.
  static std::shared_ptr<AudioBackend> SetBackend(std::shared_ptr<AudioBackend> backend);
};

}  // namespace engine
