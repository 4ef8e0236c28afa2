// sound_generator FOLDER: writes the game's sound effects as WAV files into FOLDER.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/sounds/Synth.h"

namespace {

using sounds::Tone;
using sounds::Wave;

struct Effect {
  const char* name;
  std::vector<Tone> tones;
};

std::vector<Effect> Effects() {
  return {
      // A bright upward pluck: something joined the ring.
      {"rope_gained",
       {{Wave::Triangle, 0.0f, 0.09f, 660, 700, 0.5f, 0.003f, 18},
        {Wave::Triangle, 0.06f, 0.14f, 990, 1040, 0.45f, 0.003f, 16}}},
      // A short downward snap: a rope was cut off.
      {"rope_lost",
       {{Wave::Square, 0.0f, 0.2f, 520, 240, 0.35f, 0.002f, 12}, {Wave::Noise, 0.0f, 0.05f, 1, 1, 0.25f, 0.001f, 60}}},
      // The two-step chime of a coin.
      {"coin",
       {{Wave::Square, 0.0f, 0.07f, 988, 988, 0.3f, 0.002f, 10},
        {Wave::Square, 0.06f, 0.2f, 1319, 1319, 0.3f, 0.002f, 14}}},
      // A springy upward sweep.
      {"jump", {{Wave::Sine, 0.0f, 0.2f, 280, 820, 0.6f, 0.004f, 9}}},
      // A thump with crumbling noise.
      {"wall_break",
       {{Wave::Sine, 0.0f, 0.25f, 140, 60, 0.8f, 0.002f, 14},
        {Wave::Noise, 0.0f, 0.35f, 1, 1, 0.45f, 0.002f, 10},
        {Wave::Noise, 0.08f, 0.2f, 1, 1, 0.25f, 0.002f, 16}}},
      // A rising major arpeggio.
      {"win",
       {{Wave::Triangle, 0.0f, 0.2f, 523, 523, 0.45f, 0.005f, 6},
        {Wave::Triangle, 0.12f, 0.2f, 659, 659, 0.45f, 0.005f, 6},
        {Wave::Triangle, 0.24f, 0.2f, 784, 784, 0.45f, 0.005f, 6},
        {Wave::Triangle, 0.36f, 0.5f, 1047, 1047, 0.5f, 0.005f, 4},
        {Wave::Sine, 0.36f, 0.5f, 523, 523, 0.25f, 0.005f, 4}}},
      // A falling minor line that sags at the end.
      {"lose",
       {{Wave::Triangle, 0.0f, 0.22f, 392, 392, 0.45f, 0.005f, 5},
        {Wave::Triangle, 0.2f, 0.22f, 311, 311, 0.45f, 0.005f, 5},
        {Wave::Triangle, 0.4f, 0.5f, 262, 230, 0.5f, 0.005f, 4}}},
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sound_generator FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  int written = 0;
  for (const Effect& effect : Effects()) {
    const std::string path = (folder / (std::string(effect.name) + ".wav")).string();
    if (!sounds::WriteWav(path, sounds::Render(effect.tones))) {
      std::fprintf(stderr, "sound_generator: cannot write %s\n", path.c_str());
      return 1;
    }
    ++written;
  }
  std::printf("sound_generator: wrote %d sounds to %s\n", written, folder.string().c_str());
  return 0;
}
