/*
 * Feeds a scripted finger into the input service: one press, then small drags that follow a
 * triangle wave. Awake adds the finger, Update presses once the play area is reachable and then
 * drags while the player can move, and OnDestroy removes it. Wave time advances only in frames
 * that drag, so a pause resumes the weave where it stopped.
 */
#include "game/stress/ScriptedDrag.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Screen.h"
#include "game/core/GameC.h"
#include "game/input/InputSystem.h"
#include "game/units/Player.h"
#include "game/units/PlayerMovement.h"

float ScriptedDrag::WaveAt(float seconds, float amplitude, float period) {
  if (period <= 0.0f) return 0.0f;
  // Keeps just the fraction of the current period: 2.5 s with a period of 2 gives 0.25, the peak
  // at +amplitude.
  const float phase = seconds / period - std::floor(seconds / period);  // 0..1
  // Up a quarter, down half, up the last quarter: 0 -> +1 -> -1 -> 0.
  const float shape = phase < 0.25f ? 4.0f * phase : phase < 0.75f ? 2.0f - 4.0f * phase : 4.0f * phase - 4.0f;
  return amplitude * shape;
}

void ScriptedDrag::Awake() {
  auto* input = engine::World::current().GetSystem<engine::InputService>();
  if (!input) {
    engine::Log::Error("ScriptedDrag needs the input service; the player is not steered", this);
    return;
  }
  finger_ = &input->AddSource<engine::ScriptedInput>();
}

void ScriptedDrag::OnDestroy() {
  if (!finger_) return;
  // The service is looked up again because it may already be gone, and the finger it owned with
  // it.
  if (auto* input = engine::World::current().GetSystem<engine::InputService>()) input->RemoveSource(*finger_);
  finger_ = nullptr;
}

void ScriptedDrag::Update() {
  if (!finger_) return;
  const glm::vec2 screen{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
  if (!down_) {
    const glm::vec2 press = pressPoint * screen;
    // Tried again every frame until the point is free.
    if (!InputSystem::PlayAreaAt(press)) return;  // the fader still covers it
    finger_->Press(press);
    fingerAt_ = press;
    down_ = true;
    return;
  }
  GameC* game = GameC::Instance();
  Player* player = game ? game->Player() : nullptr;
  auto* movement = player ? dynamic_cast<PlayerMovement*>(player->movement.get()) : nullptr;
  // sideSpeed is a divisor below, so zero or less is turned away here.
  if (!movement || !movement->CanMove() || movement->sideSpeed <= 0.0f) return;
  // The move queued now arrives in the next frame's input, as it steers that frame's step.
  const float dt = engine::Time::deltaTime();
  // Only the change in the wave is dragged, because the finger's position adds up over the frames.
  const float step = WaveAt(elapsed_ + dt, amplitude, period) - WaveAt(elapsed_, amplitude, period);
  elapsed_ += dt;
  // Converts world units to pixels, a full screen width standing for sideSpeed units: a step of
  // 0.1 at sideSpeed 5 on a 1000 pixel screen moves the finger 20 pixels.
  fingerAt_.x += step / movement->sideSpeed * screen.x;
  finger_->MoveTo(fingerAt_);
}

void ScriptedDrag::Fields(engine::FieldVisitor& f) {
  f("amplitude", amplitude);
  f("period", period);
  f("pressPoint", pressPoint);
}
