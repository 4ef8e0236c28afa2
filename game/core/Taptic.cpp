/*
 * Passes a fixed preset per cue to the engine's haptics; the switch is the engine's own state, so
 * nothing is stored or tested here.
 */
#include "game/core/Taptic.h"

#include "engine/platform/Haptics.h"

bool Taptic::TapticOn() { return engine::Haptics::enabled(); }
void Taptic::SetTapticOn(bool on) { engine::Haptics::SetEnabled(on); }

void Taptic::Light() { engine::Haptics::Play(engine::HapticPreset::LightImpact); }
void Taptic::Success() { engine::Haptics::Play(engine::HapticPreset::Success); }
void Taptic::Failure() { engine::Haptics::Play(engine::HapticPreset::Failure); }
void Taptic::Selection() { engine::Haptics::Play(engine::HapticPreset::Selection); }
