/*
 * Builds the default backend set and finds or creates the services belonging to a world.
 */
#include "game/analytics/AnalyticsServices.h"

#include "game/analytics/JournalBackends.h"

namespace Vellum::Analytics {

// All five backends share ownership of one journal, so their lines land in one file in call order.
AnalyticsBackendSet AnalyticsBackendSet::Journal(std::shared_ptr<AnalyticsJournal> journal) {
  AnalyticsBackendSet set;
  set.gameAnalytics = std::make_unique<JournalGameAnalytics>(journal);
  set.publisher = std::make_unique<JournalPublisherAnalytics>(journal);
  set.adMediation = std::make_unique<JournalAdMediation>(journal);
  set.attribution = std::make_unique<JournalAttribution>(journal);
  set.socialNetwork = std::make_unique<JournalSocialNetwork>(journal);
  return set;
}

AnalyticsServices::AnalyticsServices(AnalyticsBackendSet backends, AnalyticsSettings settings, std::string deviceId)
    : backends_(std::move(backends)), settings_(std::move(settings)), deviceId_(std::move(deviceId)) {}

AnalyticsServices& AnalyticsServices::Of(engine::World& world) {
  if (auto* services = world.GetSystem<AnalyticsServices>()) return *services;
  // The empty path makes every journal write return at once. The services are added to the world,
  // so later calls find the same instance and its levelWasStarted flag.
  return world.AddSystem<AnalyticsServices>(
      AnalyticsBackendSet::Journal(std::make_shared<AnalyticsJournal>(std::filesystem::path())), AnalyticsSettings{},
      std::string());
}

}  // namespace Vellum::Analytics
