#include "game/units/Enemy.h"

#include "engine/physics/Collider.h"
#include "engine/tasks/TaskScheduler.h"
#include "game/ropes/RopePointCollider.h"
#include "game/ropes/RopeSimulationBase.h"
#include "game/units/Player.h"

void Enemy::ConsumeBy(Unit& killer) {
  consumed_ = true;
  OnConsume.Invoke();
  engine::StartTask(*this, TransferRopes(engine::Ref<Unit>(&killer), Level(), consumeRopeDelay));
}

void Enemy::OnTriggerEnter(engine::Collider& other) {
  // Once overrun, the enemy only shrinks: a second pass must not pay its ropes out twice.
  if (!canBeConsumed_ || consumed_) return;
  if (!playerLayer.Contains(other.gameObject().layer())) return;
  auto* ropePoint = other.GetComponent<RopePointCollider>();
  if (!ropePoint) return;
  auto* player = dynamic_cast<Player*>(ropePoint->Unit.get());
  if (!player) return;  // enemies never affect each other
  if (player->Level() < Level()) {
    player->EnemyDamage(transform());
  } else {
    ConsumeBy(*player);
  }
  engine::StartTask(*this, DisableConsume(1.0f));
}

engine::Routine Enemy::DisableConsume(float time) {
  canBeConsumed_ = false;
  co_await engine::WaitForSeconds{time};
  canBeConsumed_ = true;
}

engine::Routine Enemy::TransferRopes(engine::Ref<Unit> to, int count, float delay) {
  for (int i = 0; i < count; ++i) {
    // The receiver may have been removed while we waited (it fell, or its level ended).
    if (!to) co_return;
    to->AddRope(ropeSimulation ? ropeSimulation->GetLastRopeMaterial() : -1);
    TakeDamage(1, false);
    co_await engine::WaitForSeconds{delay};
  }
}

void Enemy::Fields(engine::FieldVisitor& f) {
  Unit::Fields(f);
  f("playerLayer", playerLayer);
  f("consumeRopeDelay", consumeRopeDelay);
}
