/*
 * Writes the stored coin count into a text label, once in Init and again on each change.
 */
#include "game/ui/CoinsUI.h"

#include <string>

#include "game/core/SLS.h"

namespace Vellum::UI {

void CoinsUI::Init() {
  // Done here because the base Init, which would do it, is not called.
  if (hideOnInit) HideInstant();
  SaveLoadData* data = SLS::Data();
  if (!data) return;
  data->Game.Coins.OnValueChanged.Subscribe(this, &CoinsUI::SetCoinsText);
  SetCoinsText(data->Game.Coins.Value());
}

void CoinsUI::SetCoinsText(int coinsCount) {
  if (coinsText) coinsText->SetText(std::to_string(coinsCount));
}

void CoinsUI::Fields(engine::FieldVisitor& f) {
  BaseUIBehaviour::Fields(f);
  f("coinsText", coinsText);
}

}  // namespace Vellum::UI
