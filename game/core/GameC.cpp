/*
 * Passes control through the level cycle by raising events, with haptics, analytics and saving
 * done at each turn. A load is only asked for here, by raising OnShowFadeUI;
 * InvokeOnStartLevelLoading must be called afterwards to read the stored level and announce it.
 * Whatever decides the level must therefore be stored before the fade is raised.
 */
#include "game/core/GameC.h"

#include <limits>

#include "engine/core/Time.h"
#include "game/analytics/AnalyticsHelper.h"
#include "game/core/LevelsController.h"
#include "game/core/SLS.h"
#include "game/core/Taptic.h"
#include "game/core/TaskTemplate.h"

using Vellum::Analytics::AnalyticsHelper;

namespace {
constexpr int kTargetFrameRate = 60;
}

void GameC::Start() {
  // Without a level controller the error is logged and start-up goes on regardless.
  if (LevelsController* levels = LevelsController::Instance()) {
    levels->OnLevelLoaded.Subscribe(this, &GameC::InvokeOnLevelLoaded);
  }
  engine::Application::SetTargetFrameRate(kTargetFrameRate);
  AnalyticsHelper::Init();
  LateStart();
}

void GameC::LateStart() {
  // Waiting a frame lets other components finish their own Start and subscribe before
  // OnInitCompleted is raised.
  TaskTemplate::DoAfterNextFrameTask(*this, [this] { DelayedStart(); });
}

void GameC::DelayedStart() {
  // Subscribers run before the save, so changes they make to the saved state at once are written
  // with it.
  OnInitCompleted.Invoke();
  SLS::Save();
  OnShowFadeUI.Invoke();
}

void GameC::InvokeOnStartLevelLoading() {
  SaveLoadData* data = SLS::Data();
  if (!data) return;  // the missing saved state is already in the log
  const int level = data->Game.Level.Value();
  AnalyticsHelper::StartLevel();
  OnLevelStartLoading.Invoke(level);
}

void GameC::InvokeOnLevelLoaded(int sceneId) {
  OnLevelLoaded.Invoke(sceneId);
  Taptic::Light();
}

void GameC::LevelStart() { OnLevelStarted.Invoke(); }

void GameC::LevelEnd(bool playerWin) {
  if (playerWin) {
    Taptic::Success();
    AnalyticsHelper::CompleteLevel();
  } else {
    Taptic::Failure();
    AnalyticsHelper::FailLevel();
  }
  OnLevelEnd.Invoke(playerWin);
}

void GameC::LoadLevel() {
  SLS::Save();
  OnShowFadeUI.Invoke();
}

void GameC::NextLevel() {
  // The last level number stays the last: one more would overflow.
  SaveLoadData* data = SLS::Data();
  // Without saved data the number stays as it is, yet the save and the fade still follow.
  if (data && data->Game.Level.Value() < std::numeric_limits<int>::max()) {
    data->Game.Level.SetValue(data->Game.Level.Value() + 1);
  }
  SLS::Save();
  OnShowFadeUI.Invoke();
}

void GameC::RestartLevel() {
  AnalyticsHelper::RestartLevel();
  SLS::Save();
  OnShowFadeUI.Invoke();
}
