#pragma once
// PlaytimeAnalytics: counts whole seconds of real play time across launches, kept in the
// preferences, and reports each full minute to the game-analytics service up to ten minutes.
// After that no tracker is made any more.

#include "engine/core/Component.h"
#include "engine/tasks/Routine.h"

namespace Vellum::Analytics {

class PlaytimeAnalytics final : public engine::Component {
 public:
  static constexpr const char* PlaytimeKey = "Playtime";
  static constexpr int SecondsInMinute = 60;
  static constexpr int BenchmarkTimeInSeconds = 600;

  /// Makes the tracker, kept alive across scene loads, unless the benchmark has been passed.
  static void Initialize();
  /// Stored seconds of play, 0 when none are stored.
  static int GetPlaytime();
  /// Stores the seconds and writes the preferences to storage at once.
  static void SavePlaytime(int newTime);

  void Start() override;

 private:
  engine::Routine CountPlaytime();
};

}  // namespace Vellum::Analytics
