/*
 * Turns a list of tones into samples, and samples into a WAV file. Render sizes one buffer to hold
 * the tone that ends last, adds every tone into it through Oscillator and then limits the sum.
 * WriteWav puts a 44-byte header in front of the samples, with Put16 and Put32 writing the numbers
 * low byte first. One noise state runs through all tones of a Render call, so the order of noise
 * tones changes the samples.
 */
#include "tools/sounds/Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>

namespace sounds {
namespace {

float Oscillator(Wave wave, double phase, std::uint32_t& noise) {
  const double t = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine: return static_cast<float>(std::sin(2.0 * std::numbers::pi * t));
    case Wave::Triangle: return static_cast<float>(4.0 * std::abs(t - 0.5) - 1.0);
    case Wave::Square: return t < 0.5 ? 0.6f : -0.6f;  // softened: a full square is harsh
    case Wave::Noise:
      noise = noise * 1664525u + 1013904223u;  // a fixed generator: the same bytes every run
      // The top 24 bits divided by 2^23 give 0 up to just under 2, so the result lies in [-1, 1).
      return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
  return 0.0f;
}

void Put16(std::ofstream& out, std::uint16_t v) { out.put(static_cast<char>(v & 0xFF)).put(static_cast<char>(v >> 8)); }
void Put32(std::ofstream& out, std::uint32_t v) {
  Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  Put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

std::vector<float> Render(const std::vector<Tone>& tones, std::uint32_t seed) {
  float length = 0.0f;
  for (const Tone& tone : tones) length = std::max(length, tone.start + tone.duration);
  // The extra sample keeps the buffer non-empty even without tones.
  std::vector<float> out(static_cast<std::size_t>(length * kSampleRate) + 1, 0.0f);
  std::uint32_t noise = seed;
  for (const Tone& tone : tones) {
    const auto first = static_cast<std::size_t>(tone.start * kSampleRate);
    const auto count = static_cast<std::size_t>(tone.duration * kSampleRate);
    double phase = 0.0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      // The sweep is even in ratio, not in hertz: 280 to 820 Hz passes about 479 Hz halfway.
      // fromHz must not be zero, also for noise.
      const double hz = tone.fromHz * std::pow(tone.toHz / tone.fromHz, t / tone.duration);
      // Phase counts cycles and is summed step by step, because the pitch changes under way and hz
      // * t would jump ahead of the sweep.
      phase += hz / kSampleRate;
      const double attack = tone.attack > 0.0f ? std::min(1.0, t / tone.attack) : 1.0;
      const double release = std::min(1.0, (tone.duration - t) / 0.01);  // no click at the end
      const double envelope = attack * std::exp(-tone.decay * t) * release;
      out[first + i] += tone.gain * static_cast<float>(envelope) * Oscillator(tone.wave, phase, noise);
    }
  }
  for (float& s : out) s = std::tanh(s);  // soft limit where tones overlap
  return out;
}

bool WriteWav(const std::string& path, const std::vector<float>& samples) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 36 more header bytes plus the data.
  Put32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, kSampleRate);
  Put32(out, kSampleRate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, bytes);
  for (float s : samples) {
    const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    Put16(out, static_cast<std::uint16_t>(v));
  }
  return static_cast<bool>(out);
}

}  // namespace sounds
