#pragma once
// SocialNetworkHelper: starts the social-network SDK and pauses the game while its screens cover it.

namespace Vellum::Analytics {

class SocialNetworkHelper {
 public:
  /// Initialises the SDK, or runs InitCallback at once when it already is.
  static void Initialize();
  /// Sends the activate-app event once the SDK is up; logs a failure otherwise.
  static void InitCallback();
  /// Pauses game time while the SDK's screens hide the game, resumes it when shown again.
  static void OnHideGame(bool isGameShown);
};

}  // namespace Vellum::Analytics
