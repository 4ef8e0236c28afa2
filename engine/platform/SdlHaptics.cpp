/*
 * Plays each preset as one rumble of fixed strength and length, looked up in PulseOf. Open owns
 * the setup: it starts SDL's haptic subsystem and hands the first device that can rumble to the
 * new object. From then on the destructor is responsible for closing both.
 */
#include "engine/platform/SdlHaptics.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Pulse {
  float strength;  ///< 0…1
  Uint32 milliseconds;
};

Pulse PulseOf(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::Selection: return {0.2f, 10};
    case HapticPreset::LightImpact: return {0.3f, 15};
    case HapticPreset::MediumImpact: return {0.5f, 20};
    case HapticPreset::HeavyImpact: return {0.8f, 25};
    case HapticPreset::Success: return {0.5f, 40};
    case HapticPreset::Warning: return {0.6f, 60};
    case HapticPreset::Failure: return {0.8f, 80};
  }
  // Reached only by a value outside the listed presets, which gives a pulse of no strength and no
  // length.
  return {0.0f, 0};
}

}  // namespace

std::unique_ptr<SdlHaptics> SdlHaptics::Open() {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    SDL_Haptic* device = SDL_HapticOpen(i);
    if (!device) continue;
    if (SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0) {
      return std::unique_ptr<SdlHaptics>(new SdlHaptics(device));
    }
    // A device that opened but cannot rumble is closed before the next is tried, or its handle
    // would leak.
    SDL_HapticClose(device);
  }
  // SDL counts subsystem starts, so this balances the one above; on success the destructor does
  // it.
  SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  return nullptr;
}

SdlHaptics::~SdlHaptics() {
  SDL_HapticClose(device_);
  SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::Play(HapticPreset preset) {
  const Pulse pulse = PulseOf(preset);
  if (SDL_HapticRumblePlay(device_, pulse.strength, pulse.milliseconds) != 0) {
    Log::Warning(std::string("Haptic pulse failed: ") + SDL_GetError());
  }
}

}  // namespace engine
