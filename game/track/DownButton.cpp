#include "game/track/DownButton.h"

void DownButton::Interact(Unit& /*unit*/, const glm::vec3& /*position*/) {
  interactable_ = false;
  Despawn();
  if (upperTrackPart) upperTrackPart->GoDown();
}
