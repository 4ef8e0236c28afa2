#pragma once
// CoinsUI: the coin counter of the HUD, bound to the stored coin count whatever changes it.

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/BaseUIBehaviour.h"

namespace Vellum::UI {

class CoinsUI : public BaseUIBehaviour {
 public:
  engine::Ref<engine::Text> coinsText;

  /// Hides at once when hideOnInit is set, then follows the stored coins from their value now.
  void Init() override;
  /// Plain decimal digits, no grouping.
  void SetCoinsText(int coinsCount);

  void Fields(engine::FieldVisitor& f) override;
};

}  // namespace Vellum::UI
