/*
 * Compares each new stored coin count with the last one and, on a gain, plays one joint scale
 * tween over the pulse objects.
 */
#include "game/ui/CoinsPulseUI.h"

#include "engine/tween/Tweens.h"
#include "game/core/SLS.h"

namespace Vellum::UI {

void CoinsPulseUI::Start() {
  SaveLoadData* data = SLS::Data();
  if (!data) return;
  data->Game.Coins.OnValueChanged.Subscribe(this, &CoinsPulseUI::Coins_OnValueChanged);
  // Without this starting value the first change would be compared with 0, and a loss from 50 to
  // 30 would pulse.
  previousCoinsCount = data->Game.Coins.Value();
}

void CoinsPulseUI::Coins_OnValueChanged(int coinsCount) {
  if (coinsCount > previousCoinsCount) {
    sequence.Kill();
    sequence = engine::tween::NewSequence();
    for (const engine::Ref<engine::Transform>& object : pulseObjects) {
      if (engine::Transform* t = object.get()) {
        sequence.Join(engine::tween::Scale(*t, pulseMinMax.y, pulseDuration)
                          .From(pulseMinMax.x)
                          .SetEase(engine::Ease::OutElastic));
      }
    }
  }
  // Losses are recorded too: after a drop from 50 to 30, a rise to 40 still counts as a gain.
  previousCoinsCount = coinsCount;
}

void CoinsPulseUI::Fields(engine::FieldVisitor& f) {
  f("pulseObjects", pulseObjects);
  f("pulseMinMax", pulseMinMax);
  f("pulseDuration", pulseDuration);
}

}  // namespace Vellum::UI
