/*
 * Marks itself used and despawns before sending the linked section down; without a link, the touch
 * only logs a warning.
 */
#include "game/track/DownButton.h"

#include "engine/core/Log.h"

void DownButton::Interact(Unit& /*unit*/, const glm::vec3& /*position*/) {
  interactable_ = false;
  Despawn();
  if (upperTrackPart) {
    upperTrackPart->GoDown();
  } else {
    engine::Log::Warning("DownButton has no raised section to drop; set its 'upperTrackPart' field", this);
  }
}
