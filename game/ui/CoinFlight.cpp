/*
 * Finds the scene's coin animator by a search and remembers it, searching again whenever the
 * remembered reference tests empty.
 */
#include "game/ui/CoinFlight.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Vellum::UI {

CoinFlight* CoinFlight::Instance() {
  static engine::Ref<CoinFlight> found;
  if (!found) found = engine::FindObjectOfType<CoinFlight>();
  if (!found) engine::Log::Error("No coin animator in the loaded scenes; coins are paid without their flight");
  return found.get();
}

}  // namespace Vellum::UI
