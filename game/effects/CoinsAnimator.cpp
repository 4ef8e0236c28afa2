/*
 * Runs a coin burst as nested routines. AnimateRoutine waits, borrows coins from the pool and
 * starts one ProcessCoinRoutine per coin; that one pops its coin out, flies it to the target and
 * gives it back. Coins are shared with later bursts through the pool, so each routine notes the
 * coin's hand-out count at the start and checks it before every stage.
 */
#include "game/effects/CoinsAnimator.h"

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/platform/Screen.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/Tweens.h"
#include "game/core/Extensions.h"

namespace {
constexpr float kReferenceWidth = 1080.0f;
constexpr float kPopUpScale = 1.25f;
}  // namespace

void CoinsAnimator::Animate(const glm::vec3& spawnPosition, std::function<void()> onComplete) {
  engine::StartTask(*this, AnimateRoutine(kCoinsPerBurst, spawnPosition, std::move(onComplete)));
}

float CoinsAnimator::GetScreenCoef() { return static_cast<float>(engine::Screen::width()) / kReferenceWidth; }

engine::Routine CoinsAnimator::AnimateRoutine(int count, glm::vec3 spawnPosition, std::function<void()> onComplete) {
  // The delay comes before the template, target and pool are looked up, so they are checked as
  // they stand when the coins are due.
  co_await engine::WaitForSecondsRealtime{delayTime};
  std::vector<engine::Routine> coins;
  PoolManager* pools = PoolManager::Instance();
  PoolObject* coinPrototype = coinTemplate.get();
  engine::Transform* destination = target.get();
  if (!coinPrototype || !destination) {
    engine::Log::Error("The coin animator needs its 'coinTemplate' and 'target'; no coins fly", this);
  } else if (pools) {
    for (int i = 0; i < count; ++i) {
      PoolObject* coin = pools->ReuseObject(*coinPrototype, *destination);
      if (!coin) break;                        // the pool has run dry: the coins taken so far fly
      engine::tween::Kill(coin->transform());  // what an earlier, swept burst left moving
      // The wait grows with the index: the first coin starts after 1 frame, the tenth after 10.
      coins.push_back(ProcessCoinRoutine(coin, spawnPosition, i + 1));
    }
  }
  if (!coins.empty()) co_await engine::StartTask(*this, Extensions::WaitAll(*this, std::move(coins)));
  // Reached on every path above. If no coin could be taken, the callback runs straight after the
  // delay.
  if (onComplete) onComplete();
}

engine::Routine CoinsAnimator::ProcessCoinRoutine(engine::Ref<PoolObject> coin, glm::vec3 spawnPosition,
                                                  int waitFrames) {
  // A coin swept back at a level load may be handed to a later burst before this one ends; from
  // then on it is that burst's to move and return.
  auto handOutsOf = [&coin] {
    // PoolManager raises handOuts by one each time it hands the copy out. A coin leased at 3 and
    // given to another burst reads 4, so this routine leaves it alone. A missing coin or record
    // reads -1.
    PoolObject* c = coin.get();
    return c && c->objectInstance ? c->objectInstance->handOuts : -1;
  };
  const int lease = handOutsOf();
  for (int i = 0; i < waitFrames; ++i) co_await engine::NextFrame{};
  if (handOutsOf() == lease) co_await engine::StartTask(*this, PopUpCoinRoutine(coin, spawnPosition));
  if (handOutsOf() == lease) co_await engine::StartTask(*this, MoveToDestinationRoutine(coin));
  if (PoolObject* landed = coin.get(); landed && handOutsOf() == lease) landed->Destroy();
}

engine::Routine CoinsAnimator::PopUpCoinRoutine(engine::Ref<PoolObject> coin, glm::vec3 spawnPosition) {
  const glm::vec2 scatter = engine::Random::insideUnitCircle();
  if (PoolObject* c = coin.get()) {
    c->transform().SetPosition(spawnPosition);
    // On a 540-pixel-wide screen the coefficient is 0.5, so a radius of 200 scatters the coins at
    // most 100 units from the start point.
    const glm::vec3 end = spawnPosition + glm::vec3(scatter, 0.0f) * radius * GetScreenCoef();
    engine::tween::Move(c->transform(), end, popUpTime).SetEase(popupEase);
  }
  co_await engine::WaitForSeconds{popUpTime};
  // The coin is looked up again because it may have been destroyed during the wait.
  if (PoolObject* c = coin.get()) {
    c->transform().SetLocalScale(glm::vec3(kPopUpScale));
    // This tween is not awaited: the routine ends here, so the flight stage can begin while the
    // scale is still settling from 1.25 to 1.
    engine::tween::Scale(c->transform(), 1.0f, 2.0f * popUpTime).SetEase(engine::Ease::OutElastic);
  }
}

engine::Routine CoinsAnimator::MoveToDestinationRoutine(engine::Ref<PoolObject> coin) {
  PoolObject* c = coin.get();
  engine::Transform* destination = target.get();
  if (!c || !destination) co_return;
  // The destination is read once, so a target that moves during the flight is not followed.
  const glm::vec3 end = destination->position();
  const float speed = moveSpeed * GetScreenCoef();
  // At a coefficient of 1, a speed of 1000 covers 1500 units in 1.5 seconds. A speed of zero or
  // less gives a duration of 0 instead of a division by zero.
  const float duration = speed > 0.0f ? glm::distance(c->transform().position(), end) / speed : 0.0f;
  engine::tween::Move(c->transform(), end, duration).SetEase(moveEase).SetDelay(moveDelay);
  // The tween starts only after moveDelay, so the wait has to include it; otherwise the coin would
  // be returned to its pool before it arrived.
  co_await engine::WaitForSeconds{duration + moveDelay};
}

void CoinsAnimator::Fields(engine::FieldVisitor& f) {
  f("target", target);
  f("coinTemplate", coinTemplate);
  f("radius", radius);
  f("delayTime", delayTime);
  f("popUpTime", popUpTime);
  f("moveDelay", moveDelay);
  f("popupEase", popupEase);
  f("moveEase", moveEase);
  f("moveSpeed", moveSpeed);
}
