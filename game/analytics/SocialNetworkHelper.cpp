/*
 * Brings the social SDK up by one of two paths: Initialize either starts it and hands over
 * InitCallback, or calls InitCallback itself, which tests the state again before reporting the app
 * as active.
 */
#include "game/analytics/SocialNetworkHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/analytics/AnalyticsServices.h"

namespace Vellum::Analytics {

void SocialNetworkHelper::Initialize() {
  ISocialNetwork& sdk = AnalyticsServices::Of(engine::World::current()).socialNetwork();
  if (sdk.IsInitialized()) {
    InitCallback();
  } else {
    sdk.Init(&SocialNetworkHelper::InitCallback, &SocialNetworkHelper::OnHideGame);
  }
}

void SocialNetworkHelper::InitCallback() {
  ISocialNetwork& sdk = AnalyticsServices::Of(engine::World::current()).socialNetwork();
  if (sdk.IsInitialized()) {
    sdk.ActivateApp();
  } else {
    engine::Log::Warning("Failed to initialise the social network SDK");
  }
}

// Showing the game again sets the scale to exactly 1, whatever it was before the pause.
void SocialNetworkHelper::OnHideGame(bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }

}  // namespace Vellum::Analytics
