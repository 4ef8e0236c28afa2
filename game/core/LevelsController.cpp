#include "game/core/LevelsController.h"

#include <algorithm>

#include "game/core/GameC.h"

ILevelProvider* LevelsController::FindProvider() const {
  for (const auto& component : gameObject().components()) {
    if (auto* provider = dynamic_cast<ILevelProvider*>(component.get())) return provider;
  }
  return nullptr;
}

void LevelsController::Awake() {
  MonoSingleton::Awake();
  levelProvider = FindProvider();
  if (!levelProvider) {
    engine::Log::Warning("Провайдер не выбран! Так это не работает", this);
    return;
  }
  levelProvider->OnLevelLoaded().Subscribe(this, &LevelsController::TriggerEvent);
}

void LevelsController::Start() {
  if (GameC* game = GameC::Instance()) game->OnLevelStartLoading.Subscribe(this, &LevelsController::LoadLevel);
}

void LevelsController::OnValidate() {
  // Content is validated before Awake has found the provider: ask it directly.
  const ILevelProvider* provider = levelProvider ? levelProvider : FindProvider();
  const int count = provider ? provider->LevelsCount() : 0;
  levelOffset = std::clamp(levelOffset, 0, std::max(0, count - 1));
}

int LevelsController::LevelsCount() const { return levelProvider ? levelProvider->LevelsCount() : 0; }

int LevelsController::AdjustLevelNumber(int levelNumber) {
  const int count = LevelsCount();
  if (count <= 0) {
    if (!reportedNoLevels) {
      engine::Log::Error("The build list has no level scenes; no level can be loaded", this);
      reportedNoLevels = true;
    }
    return -1;
  }
  // A stored number below 1 can only come from a damaged save; it means the first level.
  const int n = std::max(levelNumber, 1);
  // An offset set at run time past the last level would divide by zero.
  const int k = std::clamp(levelOffset, 0, count - 1);
  if (count < n && k >= 1) return k + 1 + (n - 1 - k) % (count - k);
  return (n - 1) % count + 1;
}

void LevelsController::LoadLevel(int levelNumber) {
  OnLevelLoadingStart.Invoke();
  if (!levelProvider) return;
  const int buildIndex = sceneInstead > 0 ? sceneInstead : AdjustLevelNumber(levelNumber);
  if (buildIndex > 0) levelProvider->LoadLevel(buildIndex);
}

void LevelsController::TriggerEvent(int sceneId) { OnLevelLoaded.Invoke(sceneId); }
