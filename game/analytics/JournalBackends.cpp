/*
 * Turns each backend call into a journal line with a service name, a call name and its values.
 * Level events start from a shared set of values, to which some calls add more. Keys, tokens and
 * user ids pass through Redact before they reach the journal or the log. The backends keep only
 * the little state that later calls need, such as the ad key for the message at Initialize.
 */
#include "game/analytics/JournalBackends.h"

#include "engine/core/Log.h"
#include "game/analytics/Redact.h"

namespace Vellum::Analytics {
namespace {

using Json = nlohmann::ordered_json;

template <class T>
Json OrNull(const std::optional<T>& value) {
  // An absent value is written as an explicit null, so the key still appears in the line.
  return value ? Json(*value) : Json(nullptr);
}

const char* StatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
  }
  // Reached only by a value outside the enumerators, for example one made by a cast.
  return "?";
}

const char* LogLevelName(AttributionLogLevel level) {
  switch (level) {
    case AttributionLogLevel::Verbose: return "verbose";
    case AttributionLogLevel::Debug: return "debug";
    case AttributionLogLevel::Info: return "info";
    case AttributionLogLevel::Warn: return "warn";
    case AttributionLogLevel::Error: return "error";
    case AttributionLogLevel::Suppress: return "suppress";
  }
  return "?";
}

// The values every publisher level event carries; the calls add their own.
Json LevelValues(const LevelEventData& d) {
  // Reward and isTutorial are left out here because not every level call writes them; a caller
  // that wants them adds them to the returned object.
  return {{"levelNumber", d.levelNumber},
          {"attemptNumber", d.attemptNumber},
          {"score", OrNull(d.score)},
          {"levelCollection1", OrNull(d.levelCollection1)},
          {"levelCollection2", OrNull(d.levelCollection2)},
          {"missionType", d.missionType},
          {"missionName", d.missionName},
          {"data", nullptr}};
}

}  // namespace

void JournalGameAnalytics::Initialize() { journal_->Write("GameAnalytics", "Initialize"); }

void JournalGameAnalytics::NewProgressionEvent(ProgressionStatus status, const std::string& progression01) {
  journal_->Write("GameAnalytics", "NewProgressionEvent",
                  {{"status", StatusName(status)}, {"progression01", progression01}});
}

void JournalPublisherAnalytics::GameStarted() { journal_->Write("Publisher", "GameStarted"); }

void JournalPublisherAnalytics::LevelStarted(const LevelEventData& data) {
  Json values = LevelValues(data);
  // Added after the shared values, so it comes last in the line, as ordered_json keeps insertion
  // order.
  values["isTutorial"] = OrNull(data.isTutorial);
  journal_->Write("Publisher", "LevelStarted", values);
}

void JournalPublisherAnalytics::LevelCompleted(const LevelEventData& data) {
  Json values = LevelValues(data);
  // Of the four level calls, only this one writes the reward.
  values["reward"] = OrNull(data.reward);
  values["isTutorial"] = OrNull(data.isTutorial);
  journal_->Write("Publisher", "LevelCompleted", values);
}

void JournalPublisherAnalytics::LevelFailed(const LevelEventData& data) {
  // Neither isTutorial nor reward is written for a failure, even when data holds them.
  journal_->Write("Publisher", "LevelFailed", LevelValues(data));
}

void JournalPublisherAnalytics::LevelRestart(const LevelEventData& data) {
  journal_->Write("Publisher", "LevelRestart", LevelValues(data));
}

void JournalAdMediation::SetSdkKey(const std::string& sdkKey) {
  // The full key is kept in memory for Initialize; only the redacted form is written.
  sdkKey_ = sdkKey;
  journal_->Write("AdMediation", "SetSdkKey", {{"sdkKey", Redact(sdkKey)}});
}

void JournalAdMediation::SetUserId(const std::string& userId) {
  userId_ = userId;
  journal_->Write("AdMediation", "SetUserId", {{"userId", Redact(userId)}});
}

void JournalAdMediation::SetVerboseLogging(bool enabled) {
  verbose_ = enabled;
  journal_->Write("AdMediation", "SetVerboseLogging", {{"enabled", enabled}});
}

void JournalAdMediation::Initialize() {
  journal_->Write("AdMediation", "Initialize", {{"adUnits", Json::array()}});
  // Depends on the setters having run first: without SetVerboseLogging(true) nothing is logged,
  // and without the key or user id their redacted forms show no characters.
  if (verbose_) {
    engine::Log::Info("AdMediation: initialised with SDK key " + Redact(sdkKey_) + " for user " + Redact(userId_));
  }
}

void JournalAttribution::Start(const AttributionConfig& config) {
  const char* environment = config.environment == AttributionEnvironment::Production ? "production" : "sandbox";
  journal_->Write("Attribution", "Start",
                  {{"appToken", Redact(config.appToken)},
                   {"environment", environment},
                   {"allowSuppressLogLevel", config.allowSuppressLogLevel},
                   {"logLevel", LogLevelName(config.logLevel)},
                   {"sendInBackground", config.sendInBackground}});
  // Relies on the enumerators running from most to least talkative: Verbose, Debug and Info pass,
  // while Warn, Error and Suppress keep this line out of the log. The journal line above is
  // written either way.
  if (config.logLevel <= AttributionLogLevel::Info) {
    engine::Log::Info(std::string("Attribution: started with app token ") + Redact(config.appToken) + " (" +
                      environment + ")");
  }
}

// Completes at once: onInitComplete runs inside this call, before Init returns. The hide callback
// is dropped and so never called.
void JournalSocialNetwork::Init(std::function<void()> onInitComplete, std::function<void(bool)> /*onHideGame*/) {
  journal_->Write("SocialNetwork", "Init");
  // Set before the callback, so that code asking IsInitialized from within it gets true.
  initialized_ = true;
  if (onInitComplete) onInitComplete();
}

void JournalSocialNetwork::ActivateApp() { journal_->Write("SocialNetwork", "ActivateApp"); }

}  // namespace Vellum::Analytics
