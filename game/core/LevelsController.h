#pragma once
// LevelsController: turns the ever-growing level number into one of the level scenes and hands
// the load to the level provider on the same object. Once every level has been played, the
// numbers cycle over the levels after the first levelOffset ones.

#include "engine/core/Event.h"
#include "game/core/ILevelProvider.h"
#include "game/core/MonoSingleton.h"

class LevelsController final : public MonoSingleton<LevelsController> {
 public:
  /// Leading level scenes played only once; kept within 0 … LevelsCount − 1.
  int levelOffset = 0;

  /// A load is about to start.
  engine::Event<> OnLevelLoadingStart;
  /// A level scene has loaded; argument: its build index.
  engine::Event<int> OnLevelLoaded;

  /// The provider's level count, 0 without a provider.
  int LevelsCount() const;
  /// Build index of the level scene for a 1-based level number; -1 when there is no level scene.
  int AdjustLevelNumber(int levelNumber);
  /// From now on every load plays this scene (a test or showcase level) whatever the level
  /// number; the number itself is left alone.
  void LoadSceneInstead(int buildIndex) { sceneInstead = buildIndex; }

  void Awake() override;
  void Start() override;
  void OnValidate() override;
  void Fields(engine::FieldVisitor& f) override { f("levelOffset", levelOffset); }

 private:
  void LoadLevel(int levelNumber);
  void TriggerEvent(int sceneId);
  ILevelProvider* FindProvider() const;

  ILevelProvider* levelProvider = nullptr;  // a component of this object, so it lives as long
  bool reportedNoLevels = false;
  int sceneInstead = -1;
};
