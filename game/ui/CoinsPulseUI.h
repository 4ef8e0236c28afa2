#pragma once
// CoinsPulseUI: makes the coin counter's icons pulse whenever the stored coin count grows. A
// gain during a pulse restarts it from the small scale; a loss only remembers the new count.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"

namespace Vellum::UI {

class CoinsPulseUI : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Transform>> pulseObjects;
  /// x: the uniform scale a pulse starts from; y: the one it ends at.
  glm::vec2 pulseMinMax{1.0f, 1.25f};
  /// Seconds of one pulse.
  float pulseDuration = 0.5f;
  int previousCoinsCount = 0;
  /// The running pulse, or none.
  engine::Sequence sequence;

  /// Follows the stored coins from their value now.
  void Start() override;
  void Coins_OnValueChanged(int coinsCount);

  void Fields(engine::FieldVisitor& f) override;
};

}  // namespace Vellum::UI
