/*
 * Counts play time in a task on an object that survives scene loads, resuming from the stored
 * total at each launch.
 */
#include "game/analytics/PlaytimeAnalytics.h"

#include <string>

#include "engine/core/World.h"
#include "engine/platform/PrefsStore.h"
#include "engine/tasks/TaskScheduler.h"
#include "game/analytics/AnalyticsServices.h"

namespace Vellum::Analytics {

void PlaytimeAnalytics::Initialize() {
  // Exactly 600 still makes a tracker; the loop below then counts to 601, which stops both it and
  // later launches.
  if (GetPlaytime() > BenchmarkTimeInSeconds) return;
  engine::GameObject& tracker = engine::GameObject::Create("PlaytimeAnalytics");
  tracker.AddComponent<PlaytimeAnalytics>();
  engine::DontDestroyOnLoad(tracker);
}

int PlaytimeAnalytics::GetPlaytime() { return engine::Prefs::GetInt(PlaytimeKey, 0); }

void PlaytimeAnalytics::SavePlaytime(int newTime) {
  engine::Prefs::SetInt(PlaytimeKey, newTime);
  engine::Prefs::Save();
}

void PlaytimeAnalytics::Start() { engine::StartTask(*this, CountPlaytime()); }

engine::Routine PlaytimeAnalytics::CountPlaytime() {
  int seconds = GetPlaytime();
  // Real time, so a changed game time scale does not alter the count.
  const engine::WaitForSecondsRealtime oneSecond{1.0f};
  while (seconds <= BenchmarkTimeInSeconds) {
    co_await oneSecond;
    ++seconds;
    // Saved every second, so a sudden exit loses about a second at most.
    SavePlaytime(seconds);
    // True at 60, 120 and so on up to 600, giving minutes 1 to 10; 601 reports nothing.
    if (seconds % SecondsInMinute == 0) {
      AnalyticsServices::Of(gameObject().world())
          .gameAnalytics()
          .NewDesignEvent("Playtime:" + std::to_string(seconds / SecondsInMinute));
    }
  }
}

}  // namespace Vellum::Analytics
