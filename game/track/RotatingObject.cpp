#include "game/track/RotatingObject.h"

#include "engine/tween/Tweens.h"

void RotatingObject::StartRotate() {
  if (rotateTime <= 0.0f) return;
  // Relative to the placed rotation, so a bar set at an angle keeps it while it spins.
  engine::tween::LocalRotate(transform(), GetRotateVector(rotateDirection, inversed), rotateTime,
                             engine::RotateMode::Beyond360)
      .SetRelative()
      .SetEase(engine::Ease::Linear)
      .SetLoops(engine::kLoopForever, engine::LoopType::Incremental);
}

glm::vec3 RotatingObject::GetRotateVector(RotateDirection direction, bool inverse) {
  glm::vec3 turn{0.0f};
  switch (direction) {
    case RotateDirection::x: turn = {360.0f, 0.0f, 0.0f}; break;
    case RotateDirection::y: turn = {0.0f, 360.0f, 0.0f}; break;
    case RotateDirection::z: turn = {0.0f, 0.0f, 360.0f}; break;
  }
  return inverse ? -turn : turn;
}
