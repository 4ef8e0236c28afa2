/*
 * Reparents each object first, then freezes the world rotation it has at that moment.
 */
#include "game/track/RotatingTrack.h"

void RotatingTrack::Awake() {
  for (auto& object : rotatingObjects) {
    if (!object) continue;
    object->transform().SetParent(&transform(), true);
    object->FreezeRotation();
  }
}
