#pragma once
// SLS: the short way to the saved state.

#include "game/core/SaveLoadData.h"

class SLS {
 public:
  /// The saved state; null (with the singleton's error in the log) when no SaveLoadSystem exists.
  static SaveLoadData* Data();
  /// Writes the state now and restarts the cool-down.
  static void Save();
};
