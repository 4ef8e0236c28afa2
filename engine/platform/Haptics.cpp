/*
 * Routes presets to one process-wide backend, dropping them while the switch is off or no backend
 * is set.
 */
#include "engine/platform/Haptics.h"

namespace engine {
namespace {

struct HapticsState {
  bool enabled = true;
  std::shared_ptr<HapticsBackend> backend;
};

HapticsState& State() {
  static HapticsState state;
  return state;
}

}  // namespace

bool Haptics::enabled() { return State().enabled; }
void Haptics::SetEnabled(bool enabled) { State().enabled = enabled; }

void Haptics::Play(HapticPreset preset) {
  HapticsState& state = State();
  if (state.enabled && state.backend) state.backend->Play(preset);
}

// After the swap the parameter holds the previous backend, so the return hands its ownership share
// to the caller.
std::shared_ptr<HapticsBackend> Haptics::SetBackend(std::shared_ptr<HapticsBackend> backend) {
  std::swap(State().backend, backend);
  return backend;
}

}  // namespace engine
