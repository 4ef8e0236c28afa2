#pragma once
// CoinsAnimator: the burst of coins that flies to the coin counter when a reward is paid. Ten
// pooled coin images pop out around a start point one frame apart, settle with a bounce, then
// each flies at the same speed to the counter icon and goes back to its pool; when the last one
// has landed the caller's callback runs. Distances are scaled to the screen width (1080 wide is
// 1), so the burst covers the same share of the screen at every resolution.
//
// A burst flies whatever coins the pool could give it, none at all included; its callback runs
// in every case, so a payment waiting on it is never lost.

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Routine.h"
#include "engine/tween/Ease.h"
#include "game/core/MonoSingleton.h"
#include "game/effects/PoolObject.h"
#include "game/ui/CoinFlight.h"

class CoinsAnimator final : public MonoSingleton<CoinsAnimator>, public Vellum::UI::CoinFlight {
 public:
  static constexpr int kCoinsPerBurst = 10;

  /// The coin counter icon: where every coin flies, and the parent of the flying coins.
  engine::Ref<engine::Transform> target;
  /// The coin image; it needs a pool.
  engine::Ref<PoolObject> coinTemplate;
  /// Scatter radius of the pop-up, for a 1080-pixel-wide screen.
  float radius = 0.0f;
  /// Seconds of real time before the coins appear.
  float delayTime = 0.0f;
  /// Seconds of the pop-up move; the scale settles over twice as long.
  float popUpTime = 0.0f;
  /// Seconds before a coin starts flying to the target.
  float moveDelay = 0.0f;
  engine::Ease popupEase = engine::kDefaultEase;
  engine::Ease moveEase = engine::kDefaultEase;
  /// Flight speed in units per second, for a 1080-pixel-wide screen.
  float moveSpeed = 1000.0f;

  /// Starts one burst of ten coins from spawnPosition (world space); onComplete (may be empty)
  /// runs once, after the last coin has landed.
  void Animate(const glm::vec3& spawnPosition, std::function<void()> onComplete) override;
  /// Screen width over 1080.
  static float GetScreenCoef();

  void Fields(engine::FieldVisitor& f) override;

 private:
  engine::Routine AnimateRoutine(int count, glm::vec3 spawnPosition, std::function<void()> onComplete);
  engine::Routine ProcessCoinRoutine(engine::Ref<PoolObject> coin, glm::vec3 spawnPosition, int waitFrames);
  engine::Routine PopUpCoinRoutine(engine::Ref<PoolObject> coin, glm::vec3 spawnPosition);
  engine::Routine MoveToDestinationRoutine(engine::Ref<PoolObject> coin);
};
