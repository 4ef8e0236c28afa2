#pragma once
// SelfDestroy: removes its object after destroyTime seconds of game time, or when the next level
// starts loading, whichever comes first (short-lived effects left behind by track objects).

#include "engine/core/Ref.h"
#include "game/core/ImprovedBehaviour.h"

class GameC;

class SelfDestroy final : public ImprovedBehaviour {
 public:
  float destroyTime = 2.0f;  ///< seconds of game time

  void Start() override;
  void OnDestroy() override;

  void DestroyGameObject();
  /// For the level-load event: the level number is not needed.
  void DestroyGameObject(int level);

  void Fields(engine::FieldVisitor& f) override { f("destroyTime", destroyTime); }

 private:
  void Unsubscribe();
  engine::Ref<GameC> game_;  ///< the controller subscribed to, if any
};
