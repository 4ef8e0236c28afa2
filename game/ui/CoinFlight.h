#pragma once
// CoinFlight: the coin burst the score counters start when they pay out, as the UI sees it. The
// effects module's coin animator is the one implementation; the UI knows only this, so the
// effects module may build on the UI and not the other way round.

#include <functional>

#include <glm/vec3.hpp>

namespace Vellum::UI {

class CoinFlight {
 public:
  /// Flies a burst of coins from spawnPosition (world space) to the coin counter; onComplete
  /// (may be empty) runs once, when the last coin has landed.
  virtual void Animate(const glm::vec3& spawnPosition, std::function<void()> onComplete) = 0;

  /// The active implementation in the loaded scenes; null (logged) when there is none.
  static CoinFlight* Instance();

 protected:
  ~CoinFlight() = default;
};

}  // namespace Vellum::UI
