#pragma once
// The five analytics services the game talks to, as interfaces. The app picks the backends; the
// default ones (JournalBackends.h) write each call to the analytics journal.

#include <functional>
#include <optional>
#include <string>

namespace Vellum::Analytics {

enum class ProgressionStatus { Start, Complete, Fail };

/// The game-analytics service.
class IGameAnalytics {
 public:
  virtual ~IGameAnalytics() = default;
  virtual void Initialize() = 0;
  /// A progression event with one progression name.
  virtual void NewProgressionEvent(ProgressionStatus status, const std::string& progression01) = 0;
};

/// What the publisher's SDK is told about a level. Empty optionals are absent values.
struct LevelEventData {
  int levelNumber = 0;
  int attemptNumber = 0;
  std::optional<int> score;
  std::optional<int> reward;
  std::optional<std::string> levelCollection1;
  std::optional<std::string> levelCollection2;
  std::string missionType;
  std::string missionName;
  std::optional<bool> isTutorial;
};

/// The publisher's analytics SDK.
class IPublisherAnalytics {
 public:
  virtual ~IPublisherAnalytics() = default;
  virtual void GameStarted() = 0;
  virtual void LevelStarted(const LevelEventData& data) = 0;
  virtual void LevelCompleted(const LevelEventData& data) = 0;
  virtual void LevelFailed(const LevelEventData& data) = 0;
  virtual void LevelRestart(const LevelEventData& data) = 0;
};

/// The ad-mediation SDK.
class IAdMediation {
 public:
  virtual ~IAdMediation() = default;
  virtual void SetSdkKey(const std::string& sdkKey) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetVerboseLogging(bool enabled) = 0;
  virtual void Initialize() = 0;
};

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Suppress };

struct AttributionConfig {
  std::string appToken;
  AttributionEnvironment environment = AttributionEnvironment::Sandbox;
  bool allowSuppressLogLevel = false;
  AttributionLogLevel logLevel = AttributionLogLevel::Info;
  bool sendInBackground = false;
};

/// The attribution SDK; its component must exist on a scene object before it starts.
class IAttribution {
 public:
  virtual ~IAttribution() = default;
  virtual void Start(const AttributionConfig& config) = 0;
};

/// The social-network SDK. Its callbacks arrive on the main thread.
class ISocialNetwork {
 public:
  virtual ~ISocialNetwork() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame) = 0;
  virtual void ActivateApp() = 0;
};

}  // namespace Vellum::Analytics
