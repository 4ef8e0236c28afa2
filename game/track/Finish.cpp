#include "game/track/Finish.h"

#include "engine/physics/Collider.h"
#include "game/units/Player.h"

void Finish::OnTriggerEnter(engine::Collider& other) {
  if (playerFinished_) return;
  if (!playerLayer.Contains(other.gameObject().layer())) return;
  auto* player = other.GetComponent<Player>();
  if (!player) return;
  // A player already dying has lost; crossing the line on the way out must not turn it into a win.
  if (player->Dead()) return;
  playerFinished_ = true;
  player->Finish();
}
