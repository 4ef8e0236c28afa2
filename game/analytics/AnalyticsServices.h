#pragma once
// AnalyticsServices: the analytics backends of one run of the game, its deployment settings and
// what the run remembers in memory (a level start not yet closed). The app adds one with its
// journal and settings; a world without one gets journal backends that keep nothing.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "game/analytics/AnalyticsBackends.h"
#include "game/analytics/AnalyticsJournal.h"
#include "game/analytics/AnalyticsSettings.h"

namespace Vellum::Analytics {

struct AnalyticsBackendSet {
  std::unique_ptr<IGameAnalytics> gameAnalytics;
  std::unique_ptr<IPublisherAnalytics> publisher;
  std::unique_ptr<IAdMediation> adMediation;
  std::unique_ptr<IAttribution> attribution;
  std::unique_ptr<ISocialNetwork> socialNetwork;

  /// The default backends, all writing to journal.
  static AnalyticsBackendSet Journal(std::shared_ptr<AnalyticsJournal> journal);
};

class AnalyticsServices final : public engine::WorldSystem {
 public:
  AnalyticsServices(AnalyticsBackendSet backends, AnalyticsSettings settings, std::string deviceId);

  /// The world's services; journal backends that keep nothing are added when it has none.
  static AnalyticsServices& Of(engine::World& world);

  IGameAnalytics& gameAnalytics() { return *backends_.gameAnalytics; }
  IPublisherAnalytics& publisher() { return *backends_.publisher; }
  IAdMediation& adMediation() { return *backends_.adMediation; }
  IAttribution& attribution() { return *backends_.attribution; }
  ISocialNetwork& socialNetwork() { return *backends_.socialNetwork; }
  const AnalyticsSettings& settings() const { return settings_; }
  /// The device's unique identifier; a secret, written only redacted.
  const std::string& deviceId() const { return deviceId_; }

  /// A level start has been reported and not yet closed by a completion or failure.
  bool levelWasStarted = false;
  /// Starts the playtime tracker at analytics start-up; empty until the tracker exists.
  std::function<void()> startPlaytimeTracking;

 private:
  AnalyticsBackendSet backends_;
  AnalyticsSettings settings_;
  std::string deviceId_;
};

}  // namespace Vellum::Analytics
