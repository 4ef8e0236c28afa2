/*
 * Keeps a list of voices, each a shared clip with a read position, and adds them into the output
 * block by block. Play appends a voice, and Mix advances the voices and drops those that have
 * ended.
 */
#include "engine/platform/AudioMixer.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/AudioListener.h"

namespace engine {

void AudioMixer::Play(std::shared_ptr<const AudioClip> clip, float volume) {
  if (!clip || clip->samples.empty()) return;
  if (clip->channels != channels_ || clip->sampleRate != sampleRate_) {
    Log::Error("Audio clip '" + clip->name + "' has " + std::to_string(clip->channels) + " channels at " +
               std::to_string(clip->sampleRate) + " Hz; the mixer plays " + std::to_string(channels_) + " at " +
               std::to_string(sampleRate_) + " Hz");
    return;
  }
  voices_.push_back({std::move(clip), 0, std::clamp(volume, 0.0f, 1.0f)});
}

void AudioMixer::Mix(float* out, int frames) {
  const std::size_t count = static_cast<std::size_t>(std::max(frames, 0)) * static_cast<std::size_t>(channels_);
  std::fill(out, out + count, 0.0f);
  const float master = AudioListener::volume();
  for (Voice& voice : voices_) {
    const std::vector<float>& samples = voice.clip->samples;
    // Empty clips are refused and ended voices erased, so position is below the size here and the
    // subtraction cannot wrap. With 700 samples left and 2048 wanted, 700 are added and the rest
    // stays silent.
    const std::size_t n = std::min(count, samples.size() - voice.position);
    const float gain = master * voice.volume;
    for (std::size_t i = 0; i < n; ++i) out[i] += samples[voice.position + i] * gain;
    voice.position += n;
  }
  std::erase_if(voices_, [](const Voice& v) { return v.position >= v.clip->samples.size(); });
  // Clamped after summing: voices at 0.8 and 0.7 add up to 1.5, which becomes 1.
  for (std::size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
