#include "game/effects/AutoDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/core/IReturnsToPool.h"

void AutoDestroy::OnEnable() {
  // A tween of nothing serves as the timer: unlike a timed task it keeps running while the
  // object is inactive, and it ends quietly if the object goes first.
  engine::GameObject& self = gameObject();
  engine::Ref<engine::GameObject> target = &self;
  engine::tween::To(
      &self, [] { return 0.0f; }, [](float) {}, 1.0f, delayInSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([target] {
        engine::GameObject* go = target.get();
        if (!go) return;
        auto* pooled = go->GetComponent<IReturnsToPool>();
        if (!pooled || !pooled->ReturnToPool()) engine::Destroy(*go);
      });
}
