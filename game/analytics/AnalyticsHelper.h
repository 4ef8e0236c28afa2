#pragma once
// AnalyticsHelper: starts the analytics services and reports level starts, completions, failures
// and restarts with an analytics level number and attempt count kept in the preferences
// ("AH_GA_Level", "AH_GA_Level_Attempt"), apart from the saved game state.

#include <string>
#include <string_view>

namespace Vellum::Analytics {

class AnalyticsHelper {
 public:
  static constexpr const char* LevelKey = "AH_GA_Level";
  static constexpr const char* AttemptKey = "AH_GA_Level_Attempt";

  /// Brings the services up in their fixed order; once per run, at the game's start.
  static void Init();
  /// A level begins: counts an attempt and reports it.
  static void StartLevel();
  /// A won level end; ignored unless a start is open. Moves on to the next analytics level.
  static void CompleteLevel();
  /// A lost level end; ignored unless a start is open.
  static void FailLevel();
  /// A restart button; reported always, counts nothing (the next start counts the attempt).
  static void RestartLevel();

  /// Completed analytics levels plus one; 1 when never stored.
  static int GetCurrentLevelIndex();
  /// Starts of the current analytics level; 0 when never stored.
  static int GetCurrentLevelAttempt();
  /// "Level_" followed by the analytics level number.
  static std::string GetCurrentLevelName();
  /// Next analytics level, attempt count 0, flushed to storage.
  static void IncrementLevel();
  /// One more attempt, flushed to storage.
  static void IncrementLevelAttempt();

  static void InitAdMediation();
  static void InitAttribution(const std::string& appToken);
  /// Writes message to the log.
  static void LogMessage(std::string_view message);

  /// The deployment settings of the run's services.
  static const std::string& AdMediationSdkKey();
  static const std::string& AttributionAndroidToken();
  static const std::string& AttributionIosToken();
};

}  // namespace Vellum::Analytics
