/*
 * Runs one endless tween relative to the part's starting place: from x 2 with moveTo x 3, it
 * swings between 2 and 5.
 */
#include "game/track/MovingObstacle.h"

#include "engine/tween/Tweens.h"

void MovingObstacle::StartMove() {
  if (moveTo == glm::vec3(0.0f) || !moveTransform || moveTime <= 0.0f) return;
  engine::tween::LocalMove(*moveTransform, moveTransform->localPosition() + moveTo, moveTime)
      .SetEase(engine::Ease::InOutCubic)
      .SetLoops(engine::kLoopForever, engine::LoopType::Yoyo);
}
