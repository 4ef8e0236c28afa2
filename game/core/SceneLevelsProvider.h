#pragma once
// SceneLevelsProvider: loads level scenes from the build list on top of the main scene. A load
// unloads the previous level scene, loads the new one additively and announces it once its
// components have started.

#include "engine/core/Component.h"
#include "engine/tasks/Routine.h"
#include "game/core/ILevelProvider.h"

class SceneLevelsProvider final : public engine::Component, public ILevelProvider {
 public:
  /// Make the newly loaded level scene the active scene (so objects made at run time join it).
  bool activateNewScene = false;
  /// Build index of the level scene being loaded or last loaded; −1 before the first load.
  int currentScene = -1;

  engine::Event<int>& OnLevelLoaded() override { return onLevelLoaded; }
  /// Scenes in the build list, less the main scene.
  int LevelsCount() const override;
  /// Starts the load and returns at once.
  void LoadLevel(int number) override;

  void Fields(engine::FieldVisitor& f) override { f("activateNewScene", activateNewScene); }

 private:
  engine::Routine LoadLevelRoutine(int number);
  engine::Routine UnloadScenes(int startFrom);

  engine::Event<int> onLevelLoaded;
};
