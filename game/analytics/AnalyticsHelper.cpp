/*
 * Turns game moments into calls on the analytics backends of the current world. The level number
 * and attempt count are read from the preferences each time a report is built, so the order of
 * counting and reporting decides which numbers go out. A level runs from StartLevel to
 * CompleteLevel or FailLevel, with levelWasStarted in AnalyticsServices marking it open between
 * them.
 */
#include "game/analytics/AnalyticsHelper.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"
#include "game/analytics/AnalyticsServices.h"
#include "game/analytics/AttributionAgent.h"
#include "game/analytics/SocialNetworkHelper.h"

namespace Vellum::Analytics {
namespace {

// Looked up on each call, not cached, so the backends and the open-level flag belong to whichever
// world is current.
AnalyticsServices& Services() { return AnalyticsServices::Of(engine::World::current()); }

// Reads the stored counters at the moment of the call, so callers must change them before or after
// it on purpose. Score, reward, collections and tutorial flag stay absent.
LevelEventData LevelEvent() {
  LevelEventData data;
  data.levelNumber = AnalyticsHelper::GetCurrentLevelIndex();
  data.attemptNumber = AnalyticsHelper::GetCurrentLevelAttempt();
  data.missionType = "Level";
  data.missionName = "Level";
  return data;
}

}  // namespace

void AnalyticsHelper::Init() {
  AnalyticsServices& services = Services();
  services.gameAnalytics().Initialize();
  SocialNetworkHelper::Initialize();
  // The playtime tracker plugs in here once it exists.
  if (services.startPlaytimeTracking) services.startPlaytimeTracking();
  InitAdMediation();
  InitAttribution(AttributionAndroidToken());
  services.publisher().GameStarted();
  LogMessage("Analytics - Init");
}

void AnalyticsHelper::StartLevel() {
  AnalyticsServices& services = Services();
  services.levelWasStarted = true;
  // Counted before reporting, so the first start of a level goes out as attempt 1, not 0.
  IncrementLevelAttempt();
  services.gameAnalytics().NewProgressionEvent(ProgressionStatus::Start, GetCurrentLevelName());
  services.publisher().LevelStarted(LevelEvent());
  LogMessage(fmt::format("Analytics - StartLevel:{}, attempt: {}", GetCurrentLevelIndex(), GetCurrentLevelAttempt()));
}

void AnalyticsHelper::CompleteLevel() {
  AnalyticsServices& services = Services();
  // Drops an end without a start, and a second end for the same start.
  if (!services.levelWasStarted) return;
  services.gameAnalytics().NewProgressionEvent(ProgressionStatus::Complete, GetCurrentLevelName());
  services.publisher().LevelCompleted(LevelEvent());
  LogMessage(
      fmt::format("Analytics - CompleteLevel:{}, attempt: {}", GetCurrentLevelIndex(), GetCurrentLevelAttempt()));
  // Must follow the reports, which read the stored level. Completing level 3 on attempt 2 reports
  // Level_3 with attempt 2, then stores level 4 with attempt 0.
  IncrementLevel();
  services.levelWasStarted = false;
}

void AnalyticsHelper::FailLevel() {
  AnalyticsServices& services = Services();
  if (!services.levelWasStarted) return;
  services.gameAnalytics().NewProgressionEvent(ProgressionStatus::Fail, GetCurrentLevelName());
  services.publisher().LevelFailed(LevelEvent());
  LogMessage(fmt::format("Analytics - FailLevel:{}, attempt: {}", GetCurrentLevelIndex(), GetCurrentLevelAttempt()));
  // The level and its attempt count stay stored, so after a failed attempt 1 the next StartLevel
  // reports the same level as attempt 2.
  services.levelWasStarted = false;
}

void AnalyticsHelper::RestartLevel() {
  // Leaves levelWasStarted as it is, so a level open before the restart can still be completed or
  // failed.
  Services().publisher().LevelRestart(LevelEvent());
  LogMessage(fmt::format("Analytics - Restart:{}, attempt: {}", GetCurrentLevelIndex(), GetCurrentLevelAttempt()));
}

int AnalyticsHelper::GetCurrentLevelIndex() { return engine::Prefs::GetInt(LevelKey, 1); }

int AnalyticsHelper::GetCurrentLevelAttempt() { return engine::Prefs::GetInt(AttemptKey, 0); }

std::string AnalyticsHelper::GetCurrentLevelName() { return fmt::format("Level_{}", GetCurrentLevelIndex()); }

void AnalyticsHelper::IncrementLevel() {
  engine::Prefs::SetInt(LevelKey, GetCurrentLevelIndex() + 1);
  engine::Prefs::SetInt(AttemptKey, 0);
  engine::Prefs::Save();
}

void AnalyticsHelper::IncrementLevelAttempt() {
  engine::Prefs::SetInt(AttemptKey, GetCurrentLevelAttempt() + 1);
  engine::Prefs::Save();
}

void AnalyticsHelper::InitAdMediation() {
  AnalyticsServices& services = Services();
  IAdMediation& sdk = services.adMediation();
  // Key, user and verbosity go in before Initialize; the journal backend's Initialize uses all
  // three for its log line.
  sdk.SetSdkKey(AdMediationSdkKey());
  sdk.SetUserId(services.deviceId());
  sdk.SetVerboseLogging(true);
  sdk.Initialize();
}

void AnalyticsHelper::InitAttribution(const std::string& appToken) {
  AttributionConfig config;
  config.appToken = appToken;
  config.environment = AttributionEnvironment::Production;
  config.allowSuppressLogLevel = true;
  config.logLevel = AttributionLogLevel::Info;
  config.sendInBackground = true;
  // The agent has to be in the scene before Start, as IAttribution requires.
  engine::GameObject::Create("Attribution").AddComponent<AttributionAgent>();
  Services().attribution().Start(config);
}

void AnalyticsHelper::LogMessage(std::string_view message) { engine::Log::Info(message); }

const std::string& AnalyticsHelper::AdMediationSdkKey() { return Services().settings().AdMediationSdkKey; }
const std::string& AnalyticsHelper::AttributionAndroidToken() { return Services().settings().AttributionAndroidToken; }
const std::string& AnalyticsHelper::AttributionIosToken() { return Services().settings().AttributionIosToken; }

}  // namespace Vellum::Analytics
