#pragma once
// Tiny synthesiser for the game's short effects: tones with pitch sweeps and envelopes, noise,
// mixed into one mono buffer and written as 16-bit PCM WAV.

#include <cstdint>
#include <string>
#include <vector>

namespace sounds {

inline constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle, Square, Noise };

struct Tone {
  Wave wave = Wave::Sine;
  float start = 0.0f;     ///< seconds into the sound
  float duration = 0.1f;  ///< seconds
  float fromHz = 440.0f;
  float toHz = 440.0f;  ///< exponential sweep from fromHz
  float gain = 0.5f;
  float attack = 0.005f;  ///< seconds of fade-in; the rest decays exponentially
  float decay = 8.0f;     ///< decay rate per second
};

/// Sums the tones into a buffer long enough for all of them, with a short fade at the end.
std::vector<float> Render(const std::vector<Tone>& tones, std::uint32_t seed = 1);
/// Writes mono 16-bit PCM; false when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<float>& samples);

}  // namespace sounds
