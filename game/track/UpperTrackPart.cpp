/*
 * Awake attaches the items before the lift, so they rise too, and stores the unraised position
 * that GoDown later tweens back to.
 */
#include "game/track/UpperTrackPart.h"

#include "engine/tween/Tweens.h"

void UpperTrackPart::Awake() {
  for (auto& item : items) {
    if (item) item->SetParent(&transform(), true);
  }
  startPosition_ = transform().position();
  transform().SetPosition(startPosition_ + glm::vec3(0.0f, upOffset, 0.0f));
}

void UpperTrackPart::GoDown() {
  if (moved_) return;
  moved_ = true;
  engine::tween::Move(transform(), startPosition_, moveTime).SetEase(engine::Ease::OutQuad);
}
