/*
 * Connects SDL's audio output to a mixer and loads WAV files in the format that mixer accepts.
 * Opening starts a callback on SDL's audio thread, which pulls mixed frames, while Play adds
 * voices from the caller's thread; the mixer is the state they share, guarded by SDL's device
 * lock. A device id of 0 marks the silent state, in which Play does nothing but loading still
 * converts.
 */
#include "engine/platform/AudioDevice.h"

#include <cstring>

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<AudioDevice> AudioDevice::Open() {
  constexpr int kChannels = 2;
  constexpr int kRate = 48000;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("No audio: ") + SDL_GetError() + "; running silent");
    return std::unique_ptr<AudioDevice>(new AudioDevice(0, kChannels, kRate));
  }
  auto device = std::unique_ptr<AudioDevice>(new AudioDevice(0, kChannels, kRate));
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = 1024;
  want.callback = &AudioDevice::Callback;
  // The callback gets this raw pointer, so the object lives on the heap at a fixed address and
  // must outlive the open device.
  want.userdata = device.get();
  SDL_AudioSpec have{};
  // Allowing no changes makes SDL convert to the hardware's format itself, so the callback keeps
  // getting stereo floats at 48 kHz.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    Log::Info(std::string("No audio device: ") + SDL_GetError() + "; running silent");
    // device_ is still 0 here, so the destructor will not quit the subsystem a second time.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return device;
  }
  device->device_ = id;
  // SDL opens devices paused; the callback runs from here on.
  SDL_PauseAudioDevice(id, 0);
  return device;
}

AudioDevice::AudioDevice(unsigned device, int channels, int sampleRate)
    : device_(device), channels_(channels), sampleRate_(sampleRate), mixer_(channels, sampleRate) {}

AudioDevice::~AudioDevice() {
  if (device_ != 0) {
    // Closing ends the callback before mixer_ is destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void AudioDevice::Play(std::shared_ptr<const AudioClip> clip, float volume) {
  if (device_ == 0) return;
  // SDL holds this same lock while the callback runs, so voices cannot change in the middle of a
  // mix.
  SDL_LockAudioDevice(device_);
  mixer_.Play(std::move(clip), volume);
  SDL_UnlockAudioDevice(device_);
}

void AudioDevice::Callback(void* self, unsigned char* stream, int bytes) {
  auto* device = static_cast<AudioDevice*>(self);
  // For example, 8192 bytes are 2048 floats, or 1024 stereo frames.
  const int frames = bytes / static_cast<int>(sizeof(float)) / device->channels_;
  device->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
}

std::shared_ptr<AudioClip> AudioDevice::LoadWav(const std::string& path) const {
  SDL_AudioSpec source{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &source, &data, &length)) {
    Log::Error("Cannot read the sound " + path + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq, AUDIO_F32SYS, static_cast<Uint8>(channels_),
                        sampleRate_) < 0) {
    Log::Error("Cannot convert the sound " + path + ": " + SDL_GetError());
    SDL_FreeWAV(data);
    return nullptr;
  }
  // SDL converts in place, so the buffer needs room for the largest intermediate size, len_mult
  // times the source length.
  std::vector<Uint8> buffer(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(buffer.data(), data, length);
  SDL_FreeWAV(data);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    Log::Error("Cannot convert the sound " + path + ": " + SDL_GetError());
    return nullptr;
  }
  const int converted = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
  auto clip = std::make_shared<AudioClip>();
  clip->name = path;
  clip->channels = channels_;
  clip->sampleRate = sampleRate_;
  clip->samples.resize(static_cast<std::size_t>(converted) / sizeof(float));
  std::memcpy(clip->samples.data(), buffer.data(), clip->samples.size() * sizeof(float));
  return clip;
}

}  // namespace engine
