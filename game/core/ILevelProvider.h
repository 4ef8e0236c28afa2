#pragma once
// ILevelProvider: what loads level scenes for the level controller.

#include "engine/core/Event.h"

class ILevelProvider {
 public:
  virtual ~ILevelProvider() = default;
  /// Raised when a level scene has loaded; argument: its build index.
  virtual engine::Event<int>& OnLevelLoaded() = 0;
  /// Number of level scenes.
  virtual int LevelsCount() const = 0;
  /// Loads the level scene with this build index.
  virtual void LoadLevel(int number) = 0;
};
