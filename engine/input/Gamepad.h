#pragma once
// Gamepad: the analogue controls of a game controller, as the engine reports them.

namespace engine {

/// Sticks read -1…1 (x: right positive, y: up positive); triggers 0…1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

}  // namespace engine
