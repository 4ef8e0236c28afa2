#pragma once
// Taptic: the game's haptic feedback, behind the global vibration switch.

class Taptic {
 public:
  /// The global switch of haptic feedback.
  static bool TapticOn();
  static void SetTapticOn(bool on);

  /// A light impact (a level has loaded).
  static void Light();
  /// A won level.
  static void Success();
  /// A lost level.
  static void Failure();
  /// A button press.
  static void Selection();
};
